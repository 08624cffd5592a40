#include "TableView.h"

#include "platform/DebugLog.h"

namespace ost {

TableView::TableView(std::string id, TableStyle style) : id_(std::move(id)) {
    table_.style = style;
}

void TableView::reloadData() {
    loaded_ = true;
    std::vector<TableSection> sections;
    if (dataSource_ != nullptr) {
        int sectionCount = dataSource_->numberOfSections();
        for (int s = 0; s < sectionCount; ++s) {
            TableSection section;
            section.header = dataSource_->viewForHeaderInSection(s);
            section.headerHeight = dataSource_->heightForHeaderInSection(s);
            section.footer = dataSource_->viewForFooterInSection(s);
            section.footerHeight = dataSource_->heightForFooterInSection(s);
            for (const auto* view : {&section.header, &section.footer}) {
                if (view->has_value() && !headerNames_.contains(headerName(**view))) {
                    OST_LOG("Error: header view \"{}\" is not registered with table {}", headerName(**view),
                            id_);
                }
            }
            int rowCount = dataSource_->numberOfRowsInSection(s);
            for (int r = 0; r < rowCount; ++r) {
                TableRow row = dataSource_->cellForRowAtIndexPath({s, r});
                if (!cellNames_.contains(cellName(row.cell))) {
                    OST_LOG("Error: cell \"{}\" is not registered with table {}", cellName(row.cell), id_);
                }
                if (auto height = dataSource_->heightForRowAtIndexPath({s, r})) {
                    row.height = height;
                }
                section.rows.push_back(std::move(row));
            }
            sections.push_back(std::move(section));
        }
    }
    // Swapped in whole, so a row's callback that reloads the table never finds it half built.
    table_.sections.swap(sections);
}

void TableView::loadIfNeeded() {
    if (!loaded_) {
        reloadData();
    }
}

const std::vector<TableSection>& TableView::sections() {
    loadIfNeeded();
    return table_.sections;
}

TableRow* TableView::rowAt(IndexPath path) {
    loadIfNeeded();
    if (path.section < 0 || path.section >= static_cast<int>(table_.sections.size())) {
        return nullptr;
    }
    auto& rows = table_.sections[static_cast<std::size_t>(path.section)].rows;
    if (path.row < 0 || path.row >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(path.row)];
}

UiElement TableView::element() {
    loadIfNeeded();
    return UiElement(id_, table_);
}

}  // namespace ost
