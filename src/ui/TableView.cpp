/*
 * Keeps a table's rows between reloads, together with the actions of their controls. reloadData
 * asks the data source for everything and replaces the kept sections; sections, rowAt and element
 * start the first load themselves. Actions are stored under a row's path, where runTapAction and
 * toggleSelection look them up when an event arrives.
 */
#include "TableView.h"

#include "platform/DebugLog.h"

namespace ost {

TableView::TableView(std::string id, TableStyle style) : id_(std::move(id)) {
    table_.style = style;
}

void TableView::reloadData() {
    // Set before the data source is asked, so that one which calls sections, rowAt or element
    // while building rows gets the previous sections and does not start another load.
    loaded_ = true;
    // Actions set before the first load are dropped here too, so a screen has to set them while
    // the rows are built or later.
    tapActions_.clear();  // the rows about to be built set their own
    selectionActions_.clear();
    std::vector<TableSection> sections;
    if (dataSource_ != nullptr) {
        int sectionCount = dataSource_->numberOfSections();
        for (int s = 0; s < sectionCount; ++s) {
            TableSection section;
            section.header = dataSource_->viewForHeaderInSection(s);
            section.headerHeight = dataSource_->heightForHeaderInSection(s);
            section.footer = dataSource_->viewForFooterInSection(s);
            section.footerHeight = dataSource_->heightForFooterInSection(s);
            // An unregistered view or cell is logged and still used.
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
                // This points into the local row, so the listener has to be told before the row is
                // moved into its section. During that call rowAt still reaches the previous rows,
                // not this one.
                auto* selectable = std::get_if<OSTSelectableTwoLabelTableViewCell>(&row.cell);
                if (auto listener = selectionActions_.find({s, r});
                    selectable != nullptr && listener != selectionActions_.end()) {
                    auto action = listener->second;  // the listener may reload the table
                    action(selectable->selectedImageHighlighted);
                }
                section.rows.push_back(std::move(row));
            }
            sections.push_back(std::move(section));
        }
    }
    // Swapped in whole, so a row's action that reloads the table never finds it half built.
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

// The pointer leads into the kept rows, so a change through it lasts until the next reload, which
// destroys the row and leaves the pointer dangling. A path outside the table gives null: with two
// sections of three rows, {1, 2} is the last row and {1, 3}, {2, 0} and {-1, 0} give null.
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

void TableView::onTapped(IndexPath row, std::function<void()> action, std::string controlId) {
    // The control id is part of the key, so one row can have several actions; setting one again
    // for the same control replaces it.
    tapActions_[{row, std::move(controlId)}] = std::move(action);
}

void TableView::onSelected(IndexPath row, std::function<void(bool)> action) {
    selectionActions_[row] = std::move(action);
}

bool TableView::runTapAction(IndexPath row, std::string_view controlId) {
    auto found = tapActions_.find(std::pair<IndexPath, std::string>(row, controlId));
    if (found == tapActions_.end() || !found->second) {
        return false;
    }
    auto action = found->second;  // the action may reload the table and so drop itself
    action();
    return true;
}

bool TableView::toggleSelection(IndexPath row) {
    // On a table not yet loaded this loads it first, so a listener set while the row is built
    // hears the starting state and then the toggled one.
    auto* cell = cellAt<OSTSelectableTwoLabelTableViewCell>(row);
    if (cell == nullptr) {
        return false;
    }
    cell->cellSelectedButtonTapped();
    auto found = selectionActions_.find(row);
    if (found == selectionActions_.end() || !found->second) {
        return false;
    }
    // Copied for the same reason as a tap action. The state is passed by value, so nothing reads
    // the cell after the action has reloaded the table.
    auto action = found->second;
    action(cell->selectedImageHighlighted);
    return true;
}

UiElement TableView::element() {
    loadIfNeeded();
    return UiElement(id_, table_);
}

}  // namespace ost
