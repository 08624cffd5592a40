#include "TableViewController.h"

#include "platform/DebugLog.h"

namespace ost {

TableViewController::TableViewController(TableStyle style, std::vector<std::string> headerFooterViews,
                                         std::vector<std::string> cells, Color backgroundColor)
    : tableView_("tableView", style),
      headerFooterViews_(std::move(headerFooterViews)),
      cells_(std::move(cells)),
      backgroundColor_(backgroundColor) {
    // Only the pointer is stored here. Loading rows this early would get this class's answers,
    // because the subclass is not constructed yet.
    tableView_.setDataSource(this);
}

void TableViewController::viewDidLoad() {
    registerHeaderFooterViews();
    registerCells();
    tableView_.setBackgroundColor(backgroundColor_);
    // The table is the screen's whole view: where a wide window leaves room beside it, the screen
    // shows the table's colour there too.
    if (!backgroundColor()) {
        setBackgroundColor(backgroundColor_);
    }
    tableView_.setShowsSeparators(false);
    tableView_.setRowHeight(kDefaultRowHeight);
}

void TableViewController::registerHeaderFooterViews() {
    for (const auto& name : headerFooterViews_) {
        tableView_.registerHeaderFooterView(name);
    }
}

void TableViewController::registerCells() {
    for (const auto& name : cells_) {
        tableView_.registerCell(name);
    }
}

TableRow TableViewController::cellForRowAtIndexPath(IndexPath path) {
    OST_LOG("Error: {} has a row {}.{} but builds no cell for it", className(), path.section, path.row);
    // An empty cell keeps the row count and the paths of later rows in step with the data source.
    return CustomTableViewCell{};
}

void TableViewController::rowSelected(const EventTarget& table, IndexPath path) {
    if (table.id == tableView_.id()) {
        didSelectRowAtIndexPath(path);
    }
}

TableView* TableViewController::retainedTable(std::string_view tableId) {
    return tableId == tableView_.id() ? &tableView_ : nullptr;
}

}  // namespace ost
