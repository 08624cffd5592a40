/*
 * Draws a one-row table that opens the guest's request list. Because it sits beside another table,
 * it renames its own in body() and answers selections and table lookups only under that name. A
 * matching selection goes on to didSelectRowAtIndexPath(), which pushes the list screen.
 */
#include "OSTMyRequestsButtonTableViewController.h"

#include <memory>

#include "OSTMyRequestsTableViewController.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"

namespace ost {

OSTMyRequestsButtonTableViewController::OSTMyRequestsButtonTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTSeparatorHeaderCell::kName)},
                             {std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {}

void OSTMyRequestsButtonTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    // With a single row there is nothing to scroll.
    tableView().setScrollEnabled(false);
}

std::optional<TableHeaderView> OSTMyRequestsButtonTableViewController::viewForHeaderInSection(int) {
    return OSTSeparatorHeaderCell{};
}

double OSTMyRequestsButtonTableViewController::heightForHeaderInSection(int) {
    return 1;
}

TableRow OSTMyRequestsButtonTableViewController::cellForRowAtIndexPath(IndexPath) {
    OSTLabelAndSeparatorTableViewCell cell;
    cell.configureWithText(ost_tr(kRowText), true);
    return cell;
}

UiElement OSTMyRequestsButtonTableViewController::body() {
    UiElement table = OSTTableViewController::body();
    // This must be the id that rowSelected() and retainedTable() compare against, or selections of
    // the row would be dropped.
    table.id = std::string(kTableId);
    return table;
}

void OSTMyRequestsButtonTableViewController::rowSelected(const EventTarget& table, IndexPath path) {
    if (table.id == kTableId) {
        didSelectRowAtIndexPath(path);
    }
}

TableView* OSTMyRequestsButtonTableViewController::retainedTable(std::string_view tableId) {
    // Null for a name that is not this table's.
    return tableId == kTableId ? &tableView() : nullptr;
}

void OSTMyRequestsButtonTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    auto* navigation = navigationController();
    if (path.section != 0 || path.row != 0 || navigation == nullptr) {
        return;
    }
    auto screen = std::make_unique<OSTMyRequestsTableViewController>();
    // The reference is taken before the move empties the pointer.
    ViewController& pushed = *screen;
    navigation->pushViewController(std::move(screen), true);
    pushed.ost_configureNavBarAppearance();
}

}  // namespace ost
