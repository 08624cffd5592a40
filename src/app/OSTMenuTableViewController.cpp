#include "OSTMenuTableViewController.h"

#include <fmt/format.h>

#include <map>

#include "OSTAppFlowManager.h"
#include "OSTAppSettingsTableViewController.h"
#include "OSTMenuCell.h"
#include "OSTMenuHeaderCell.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTLoginTableViewController.h"
#include "reservations/OSTMyAccountViewController.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/AppDelegateInterface.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

using Operation = void (OSTMenuTableViewController::*)();

// The keys have to match the operation names that setupDataSource writes into the options, letter
// for letter: a name without an entry makes a tap do nothing. A new option needs a line in both
// places.
const std::map<std::string, Operation, std::less<>>& operations() {
    static const std::map<std::string, Operation, std::less<>> byName{
        {"myStaySelected", &OSTMenuTableViewController::myStaySelected},
        {"reservationsSelected", &OSTMenuTableViewController::reservationsSelected},
        {"myAccountSelected", &OSTMenuTableViewController::myAccountSelected},
        {"appSettingsSelected", &OSTMenuTableViewController::appSettingsSelected},
        {"logoutSelected", &OSTMenuTableViewController::logoutSelected},
    };
    return byName;
}

// Takes ownership of the screen. Without an app delegate the screen is simply destroyed and the
// current one stays.
void showTopScreen(std::unique_ptr<ViewController> screen) {
    if (auto* appDelegate = ost_appDelegate()) {
        appDelegate->setTopViewController(std::move(screen));
    }
}

}  // namespace

OSTMenuTableViewController::OSTMenuTableViewController()
    : OSTTableViewController(TableStyle::grouped, {std::string(OSTMenuHeaderCell::kName)},
                             {std::string(OSTMenuCell::kName)}, ost_menuBackgroundColor()) {}

// The observer holds a bare pointer to this menu, so it has to be removed before the menu goes.
// The context or its notification center may already be gone at that point, hence the two null
// checks.
OSTMenuTableViewController::~OSTMenuTableViewController() {
    if (AppContext* context = AppContext::currentOrNull()) {
        if (auto* center = context->installed<NotificationCenter>()) {
            center->removeObserver(static_cast<const void*>(this));
        }
    }
}

void OSTMenuTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    startListeningForReservationsAndPropertiesPersistedNotification();
    tableView().setRowHeight(kRowHeight);
}

void OSTMenuTableViewController::viewWillAppear(bool /*animated*/) {
    setupDataSource();
}

// Removing first keeps a single observer however often this is called; otherwise one notification
// would rebuild the list several times.
void OSTMenuTableViewController::startListeningForReservationsAndPropertiesPersistedNotification() {
    NotificationCenter& center = NotificationCenter::shared();
    center.removeObserver(static_cast<const void*>(this));
    center.addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
        [this](const Notification&) { setupDataSource(); }, this);
}

void OSTMenuTableViewController::setupDataSource() {
    // A signed-out guest is offered the settings alone: nothing of a previous guest's stays, and no
    // session to end.
    bool signedIn = OSTAppStateManager::shared().isLoggedIn();
    std::vector<OSTMenuOption> options;
    if (signedIn && shouldShowMyStayOption()) {
        options.push_back({ost_tr("My Stay"), "myStaySelected"});
    }
    if (signedIn && shouldShowReservationsOptionForReservations(
                        OSTReservationDatabaseController::shared().fetchReservations())) {
        options.push_back({ost_tr("Reservations"), "reservationsSelected"});
    }
    if (signedIn && shouldShowMyAccountOption()) {
        options.push_back({ost_tr("My Account"), "myAccountSelected"});
    }
    options.push_back({ost_tr("App Settings"), "appSettingsSelected"});
    if (signedIn) {
        options.push_back({ost_tr("Logout"), "logoutSelected"});
    }
    setDataSourceItems(std::move(options));
}

bool OSTMenuTableViewController::shouldShowMyStayOption() const {
    return OSTAppStateManager::shared().currentReservation().has_value();
}

bool OSTMenuTableViewController::shouldShowReservationsOptionForReservations(
    const std::vector<OSTReservation>& reservations) {
    // Two reservations show the row, and so does one that is in house; one that is not in house
    // hides it. For an empty list the size test fails first, so front() is never called on it.
    return reservations.size() > 1 || (reservations.size() == 1 && reservations.front().isInHouse());
}

bool OSTMenuTableViewController::shouldShowMyAccountOption() const {
    return OSTAppStateManager::shared().isVeyraMember();
}

TableRow OSTMenuTableViewController::cellForRowAtIndexPath(IndexPath path) {
    OSTMenuCell cell;
    cell.configureWithOptionText(dataSourceItems().at(static_cast<std::size_t>(path.row)).title);
    return cell.cell();
}

std::optional<TableHeaderView> OSTMenuTableViewController::viewForHeaderInSection(int /*section*/) {
    return OSTMenuHeaderCell{}.headerView();
}

double OSTMenuTableViewController::heightForHeaderInSection(int /*section*/) {
    return OSTMenuHeaderCell::kHeight;
}

// A tap outside the current list or with an unknown operation name is ignored.
void OSTMenuTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    const auto& items = dataSourceItems();
    if (path.section != 0 || path.row < 0 || static_cast<std::size_t>(path.row) >= items.size()) {
        return;
    }
    auto found = operations().find(items[static_cast<std::size_t>(path.row)].operation);
    if (found == operations().end()) {
        return;
    }
    // Not within the selection itself: the operation may replace the screen that is handling it.
    runOnNextMainTurn([menu = weakRef(this), operation = found->second] {
        // The menu may be gone by the next turn, so it is reached through a weak reference. The
        // operation itself was captured, not the row, so a list rebuilt in between cannot change
        // what runs.
        if (auto* screen = menu.get()) {
            (screen->*operation)();
        }
    });
}

void OSTMenuTableViewController::myStaySelected() {
    showTopScreen(OSTMyStayViewController::stayForCurrentReservationAndProperty());
}

void OSTMenuTableViewController::reservationsSelected() {
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::menuReservations, call.onSuccess([](OSTMenuTableViewController&) {}),
        call.onFailure([call](OSTMenuTableViewController&, const OSTServiceError& error, bool) {
            // A refused session is ended for every call alike. Any other failure keeps the session and
            // the stored stays: the list is shown from the store with the out-of-date notice.
            if (error.endsSession) {
                return;
            }
            call.log(fmt::format("Showing the stored reservations; the fetch failed: {}", error));
            OSTDataFreshness::shared().markOutOfDate();
            OSTAppFlowManager::shared().reservationsAndPropertiesPersisted(Notification{
                OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                nlohmann::json{{"requestType", static_cast<int>(OSTRequestType::menuReservations)}}});
        }),
        call.answerWanted());
}

void OSTMenuTableViewController::myAccountSelected() {
    showTopScreen(std::make_unique<OSTMyAccountViewController>());
}

void OSTMenuTableViewController::appSettingsSelected() {
    showTopScreen(std::make_unique<OSTAppSettingsTableViewController>());
}

void OSTMenuTableViewController::logoutSelected() {
    // The phone forgets the session whatever the service answers. Ending it there is best-effort: the
    // request takes the credentials as they are now, before the wipe, and is sent once.
    OSTServiceCall call(*this, OSTCallIndicator::none);
    OSTWebService::shared().closeSessionOnSuccess(
        call.onSuccess([call](OSTMenuTableViewController&) { call.log("The service ended the session"); }),
        call.onFailure([call](OSTMenuTableViewController&, const OSTServiceError& error, bool, int) {
            call.log(fmt::format("Error: Could not logout. Details: {}", error));
        }));
    OSTAppStateManager::shared().clearSessionData();
    setupDataSource();
    showTopScreen(std::make_unique<OSTLoginTableViewController>());
}

}  // namespace ost
