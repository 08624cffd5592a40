/*
 * Shows the guest's item requests from the local database and refreshes them from the web service.
 * A fetch has only a failure handler here: new rows arrive through the persisted notification,
 * which reloads them from the database. A failure sets loadFailed_ and redraws. A repeating timer
 * fetches while the screen is showing and the app is active, so appearing, disappearing,
 * activation and resignation start or stop it. The timer and notification callbacks hold weak
 * references and do nothing once the screen has gone.
 */
#include "OSTMyRequestsTableViewController.h"

#include <fmt/format.h>

#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/ApplicationStateNotifications.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

struct StayKeys {
    std::string tesselCode;
    std::string reservationNameId;
};

// Both keys are empty without a reservation, and a missing field becomes empty too, so callers
// need no test of their own.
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
                             {std::string(OSTTwoLabelAndSeparatorTableViewCell::kName),
                              std::string(OSTSingleButtonTableViewCell::kName)}) {
    setTitle(ost_tr("My Requests"));
    setOst_displaysMenuButton(true);
    // Rows cannot be selected; Try Again works through a tap handler of its own.
    tableView().setAllowsSelection(false);
    // Registered at construction, not on load, so the screen follows the app's state even before
    // its view exists.
    persistedObserver_ = NotificationCenter::shared().addObserver(
        OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION, [self = weakRef(this)](const Notification&) {
            if (auto* screen = self.get()) {
                // Cleared before loading, so the redraw that follows shows the stored requests, or
                // the no-results row, instead of the failure.
                screen->loadFailed_ = false;
                screen->loadItemRequestsFromDatabase();
            }
        });
    activeObserver_ = NotificationCenter::shared().addObserver(OST_APPLICATION_DID_BECOME_ACTIVE_NOTIFICATION,
                                                               [self = weakRef(this)](const Notification&) {
                                                                   if (auto* screen = self.get()) {
                                                                       screen->applicationDidBecomeActive();
                                                                   }
                                                               });
    resignObserver_ = NotificationCenter::shared().addObserver(
        OST_APPLICATION_WILL_RESIGN_ACTIVE_NOTIFICATION, [self = weakRef(this)](const Notification&) {
            if (auto* screen = self.get()) {
                screen->applicationWillResignActive();
            }
        });
}

OSTMyRequestsTableViewController::~OSTMyRequestsTableViewController() {
    // The timer and the notification centre are not owned by the screen, so its entries in both
    // are withdrawn here.
    stopRefreshTimer();
    for (const auto& observer : {persistedObserver_, activeObserver_, resignObserver_}) {
        if (observer) {
            NotificationCenter::shared().removeObserver(*observer);
        }
    }
}

void OSTMyRequestsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setAllowsSelection(false);
    // The stored rows are asked for first, so there is something to show while the fetch brings
    // newer ones.
    loadItemRequestsFromDatabase();
    fetchItemRequests();
}

void OSTMyRequestsTableViewController::viewWillAppear(bool) {
    ost_hideBackBarButtonText();
}

void OSTMyRequestsTableViewController::viewDidAppear(bool) {
    // No timer runs while the app is inactive; applicationDidBecomeActive() starts it later if the
    // screen is still showing.
    if (!applicationActive_) {
        return;
    }
    // Set when the app became active while this screen was not showing; the refresh it missed is
    // made up once.
    if (refreshWhenShown_) {
        refreshWhenShown_ = false;
        fetchItemRequests();
    }
    startRefreshTimer();
}

void OSTMyRequestsTableViewController::viewWillDisappear(bool) {
    stopRefreshTimer();
}

void OSTMyRequestsTableViewController::applicationDidBecomeActive() {
    applicationActive_ = true;
    // A screen that is not showing only notes that it owes a refresh. If its view is not loaded
    // yet nothing is owed, because viewDidLoad() fetches anyway.
    if (appearance() != Appearance::appeared) {
        refreshWhenShown_ = isViewLoaded();
        return;
    }
    fetchItemRequests();
    startRefreshTimer();
}

void OSTMyRequestsTableViewController::applicationWillResignActive() {
    // Recorded so that viewDidAppear() does not start the timer while the app is inactive.
    applicationActive_ = false;
    stopRefreshTimer();
}

void OSTMyRequestsTableViewController::startRefreshTimer() {
    // Counted afresh from the latest refresh.
    stopRefreshTimer();
    // The stop above also keeps this to one timer: overwriting a live id would leave the old timer
    // running with no way to cancel it.
    refreshTimer_ =
        AppContext::current().timers().scheduleRepeating(kRefreshIntervalSeconds, [self = weakRef(this)] {
            if (auto* screen = self.get()) {
                screen->fetchItemRequests();
            }
        });
}

void OSTMyRequestsTableViewController::stopRefreshTimer() {
    if (refreshTimer_) {
        AppContext::current().timers().cancel(*refreshTimer_);
        // Clearing the id makes a further stop do nothing, as when startRefreshTimer() follows
        // viewWillDisappear().
        refreshTimer_.reset();
    }
}

void OSTMyRequestsTableViewController::loadItemRequestsFromDatabase() {
    StayKeys stay = currentStayKeys();
    OSTItemRequestDatabaseController::shared().fetchItemRequestsWithTesselCode(
        stay.tesselCode, stay.reservationNameId,
        [this](std::vector<OSTItemRequest> requests) { setDataSourceItems(std::move(requests)); }, nullptr);
}

// Opening the screen, the timer and activation use the default indicator; Try Again asks for the
// progress HUD.
void OSTMyRequestsTableViewController::fetchItemRequests(OSTCallIndicator indicator) {
    StayKeys stay = currentStayKeys();
    OSTServiceCall call(*this, indicator);
    OSTWebService::shared().getItemRequestsForTesselCode(
        stay.tesselCode, stay.reservationNameId,
        call.onFailure(
            [call](OSTMyRequestsTableViewController& screen, const OSTServiceError& error, bool, int) {
                call.log(fmt::format("Unable to retrieve item requests from the web service. Error: {}",
                                     error.localizedDescription));
                // An empty list would read as "no requests"; the stored ones, if any, stay shown.
                screen.loadFailed_ = true;
                // A failure does not change the data source, so the table has to be told to redraw
                // for the failure rows to appear.
                screen.tableView().reloadData();
            }));
}

void OSTMyRequestsTableViewController::tryAgainTapped() {
    fetchItemRequests(OSTCallIndicator::progressHUD);
}

bool OSTMyRequestsTableViewController::showsLoadFailure() const {
    // Stored rows win over the failure: with three requests and a failed fetch the table still
    // shows those three.
    return loadFailed_ && dataSourceItems().empty();
}

int OSTMyRequestsTableViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    if (showsLoadFailure()) {
        return 2;  // the message and Try Again
    }
    // An empty list still takes one row, for the no-results text: 0 requests give 1 row, 4 give 4.
    return dataSourceItems().empty() ? 1 : static_cast<int>(dataSourceItems().size());
}

std::optional<TableHeaderView> OSTMyRequestsTableViewController::viewForHeaderInSection(int) {
    OSTTwoLabelAndSeparatorHeaderCell header;
    header.configureWithLeftLabelText(ost_tr("Item"), ost_tr("Status"), false, true);
    return header;
}

double OSTMyRequestsTableViewController::heightForHeaderInSection(int) {
    return kHeaderHeight;
}

TableRow OSTMyRequestsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // Tested before the general failure case below, which would otherwise put the message in the
    // button's row as well.
    if (showsLoadFailure() && path.row == kTryAgainRow) {
        OSTSingleButtonTableViewCell tryAgain;
        tryAgain.configureWithTitle(ost_tr("Try Again"));
        tableView().onTapped(path, [self = weakRef(this)] {
            if (auto* screen = self.get()) {
                screen->tryAgainTapped();
            }
        });
        return tryAgain;
    }
    OSTTwoLabelAndSeparatorTableViewCell cell;
    if (showsLoadFailure()) {
        cell.configureWithLeftText(ost_tr(kLoadFailureText), "", false);
        return cell;
    }
    if (dataSourceItems().empty()) {
        cell.configureWithLeftText(ost_tr(OSTLabelAndSeparatorTableViewCell::kNoResultsText), "", false);
        return cell;
    }
    // The list is not empty by this point, so a row number is an index into the requests.
    const auto& request = dataSourceItems().at(static_cast<std::size_t>(path.row));
    // A request for two towels reads "Towel (2)"; a missing quantity shows as 0 and a missing
    // status as empty text.
    cell.configureWithLeftText(
        fmt::format("{} ({})", request.item.name.value_or(""), request.quantity.value_or(0)),
        request.status.value_or(""), false);
    return cell;
}

}  // namespace ost
