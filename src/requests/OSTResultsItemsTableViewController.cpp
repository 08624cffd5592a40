/*
 * Turns search text into a one-section table of matching items. Each new text becomes a store
 * query for the current reservation's code, and the callback puts the answer into the data source,
 * which the row methods then read. An empty data source still shows one placeholder row, so row
 * count and item count differ in that case and code that indexes the items has to allow for it.
 */
#include "OSTResultsItemsTableViewController.h"

#include "OSTItemDetailOpening.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "store/OSTItemDatabaseController.h"

namespace ost {

OSTResultsItemsTableViewController::OSTResultsItemsTableViewController()
    : OSTTableViewController(TableStyle::grouped, {},
                             {std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {}

void OSTResultsItemsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setShowsSeparators(false);
}

void OSTResultsItemsTableViewController::updateSearchResultsForSearchText(const std::string& searchText) {
    // With no reservation, or one that has no code, the query still runs, with an empty code.
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    fetchItemsForTesselCode(reservation ? reservation->tesselCode.value_or("") : "", searchText);
}

void OSTResultsItemsTableViewController::fetchItemsForTesselCode(const std::string& tesselCode,
                                                                 const std::string& searchText) {
    OSTItemDatabaseController::shared().fetchItemsWithTesselCode(
        tesselCode, searchText, [this](std::vector<OSTItem> items) { setDataSourceItems(std::move(items)); },
        nullptr);
}

int OSTResultsItemsTableViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    // Three items give 3 rows; no items give 1, which cellForRowAtIndexPath fills with the "No
    // Results" text.
    return dataSourceItems().empty() ? 1 : static_cast<int>(dataSourceItems().size());
}

TableRow OSTResultsItemsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTLabelAndSeparatorTableViewCell cell;
    if (dataSourceItems().empty()) {
        cell.configureWithText(ost_tr(OSTLabelAndSeparatorTableViewCell::kNoResultsText), false);
    } else {
        cell.configureWithText(dataSourceItems().at(static_cast<std::size_t>(path.row)).name.value_or(""),
                               false);
    }
    return cell;
}

void OSTResultsItemsTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    // The placeholder is row 0 while the size is 0, so 0 < 0 fails and selecting it opens nothing.
    if (path.section == 0 && path.row >= 0 && path.row < static_cast<int>(dataSourceItems().size())) {
        ost_presentItemDetail(*this, dataSourceItems()[static_cast<std::size_t>(path.row)]);
    }
}

}  // namespace ost
