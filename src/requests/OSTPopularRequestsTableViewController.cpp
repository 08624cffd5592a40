/*
 * Lists the popular items stored for the current reservation's hotel and hands a tapped row's item
 * to the item detail. The store's callback replaces the data source, and both the cells and the
 * taps index that same list by row. The read is its own method because the request screen runs it
 * again after a late catalogue fetch.
 */
#include "OSTPopularRequestsTableViewController.h"

#include "OSTItemDetailOpening.h"
#include "core/OSTAppStateManager.h"
#include "store/OSTItemDatabaseController.h"

namespace ost {

OSTPopularRequestsTableViewController::OSTPopularRequestsTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTSeparatorHeaderCell::kName)},
                             {std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {}

void OSTPopularRequestsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    // Without a reservation, or with one that has no code, the read still runs, with an empty
    // code.
    fetchPopularRequestsForTesselCode(reservation ? reservation->tesselCode.value_or("") : "");
}

void OSTPopularRequestsTableViewController::fetchPopularRequestsForTesselCode(const std::string& tesselCode) {
    OSTItemDatabaseController::shared().fetchPopularRequestItemsWithTesselCode(
        tesselCode, [this](std::vector<OSTItem> items) { setDataSourceItems(std::move(items)); }, nullptr);
}

std::optional<TableHeaderView> OSTPopularRequestsTableViewController::viewForHeaderInSection(int) {
    return OSTSeparatorHeaderCell{};
}

double OSTPopularRequestsTableViewController::heightForHeaderInSection(int) {
    return 1;
}

TableRow OSTPopularRequestsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTLabelAndSeparatorTableViewCell cell;
    // at() throws for a row outside the items; the tap handler below ignores such a row instead.
    cell.configureWithText(dataSourceItems().at(static_cast<std::size_t>(path.row)).name.value_or(""), false);
    return cell;
}

void OSTPopularRequestsTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    if (path.section == 0 && path.row >= 0 && path.row < static_cast<int>(dataSourceItems().size())) {
        ost_presentItemDetail(*this, dataSourceItems()[static_cast<std::size_t>(path.row)]);
    }
}

}  // namespace ost
