#include "OSTMyRequestsTableViewController.h"

#include <fmt/format.h>

#include "core/OSTAppStateManager.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "store/OSTItemRequestDatabaseController.h"

namespace ost {

namespace {

struct StayKeys {
    std::string tesselCode;
    std::string reservationNameId;
};

StayKeys currentStayKeys() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    if (!reservation) {
        return {};
    }
    return {reservation->tesselCode.value_or(""), reservation->reservationNameId.value_or("")};
}

}  // namespace

OSTMyRequestsTableViewController::OSTMyRequestsTableViewController()
    : OSTTableViewController(TableStyle::plain, {std::string(OSTTwoLabelAndSeparatorHeaderCell::kName)},
                             {std::string(OSTTwoLabelAndSeparatorTableViewCell::kName)}) {
    setTitle("My Requests");
    setOst_displaysMenuButton(true);
    tableView().setAllowsSelection(false);
    persistedObserver_ = NotificationCenter::shared().addObserver(
        OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION, [self = weakRef(this)](const Notification&) {
            if (auto* screen = self.get()) {
                screen->loadItemRequestsFromDatabase();
            }
        });
}

OSTMyRequestsTableViewController::~OSTMyRequestsTableViewController() {
    if (persistedObserver_) {
        NotificationCenter::shared().removeObserver(*persistedObserver_);
    }
}

void OSTMyRequestsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setAllowsSelection(false);
    loadItemRequestsFromDatabase();
    fetchItemRequests();
}

void OSTMyRequestsTableViewController::viewWillAppear(bool) {
    ost_hideBackBarButtonText();
}

void OSTMyRequestsTableViewController::loadItemRequestsFromDatabase() {
    StayKeys stay = currentStayKeys();
    OSTItemRequestDatabaseController::shared().fetchItemRequestsWithTesselCode(
        stay.tesselCode, stay.reservationNameId,
        [this](std::vector<OSTItemRequest> requests) { setDataSourceItems(std::move(requests)); }, nullptr);
}

void OSTMyRequestsTableViewController::fetchItemRequests() {
    StayKeys stay = currentStayKeys();
    OSTWebService::shared().getItemRequestsForTesselCode(
        stay.tesselCode, stay.reservationNameId,
        [function = __func__](const OSTServiceError& error, bool, int) {
            // Logged under this function's name: inside the callback __func__ names the lambda.
            debugLog(
                fmt::format("{} [Line {}] Unable to retrieve item requests from the web service. Error: {}",
                            function, __LINE__, error.localizedDescription));
        });
}

int OSTMyRequestsTableViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    return dataSourceItems().empty() ? 1 : static_cast<int>(dataSourceItems().size());
}

std::optional<TableHeaderView> OSTMyRequestsTableViewController::viewForHeaderInSection(int) {
    OSTTwoLabelAndSeparatorHeaderCell header;
    header.configureWithLeftLabelText("Item", "Status", false, true);
    return header;
}

double OSTMyRequestsTableViewController::heightForHeaderInSection(int) {
    return kHeaderHeight;
}

TableRow OSTMyRequestsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTTwoLabelAndSeparatorTableViewCell cell;
    if (dataSourceItems().empty()) {
        cell.configureWithLeftText(std::string(OSTLabelAndSeparatorTableViewCell::kNoResultsText), "", false);
        return cell;
    }
    const auto& request = dataSourceItems().at(static_cast<std::size_t>(path.row));
    cell.configureWithLeftText(
        fmt::format("{} ({})", request.item.name.value_or(""), request.quantity.value_or(0)),
        request.status.value_or(""), false);
    return cell;
}

}  // namespace ost
