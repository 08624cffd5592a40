#include "OSTAppFlowManager.h"

#include <algorithm>

#include "core/OSTAppStateManager.h"
#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/AppDelegateInterface.h"

namespace ost {

namespace {

void showTopScreen(std::unique_ptr<ViewController> screen) {
    if (auto* appDelegate = ost_appDelegate()) {
        appDelegate->setTopViewController(std::move(screen));
    } else {
        // The screen was not moved on this path, so it can still give its class name; it is
        // destroyed on return.
        OST_LOG("Error: no application object to show {}", screen->className());
    }
}

// Anything other than a number under "requestType" counts as a foreground refresh, the one type
// that does not bring up the reservation list at the end of reservationsAndPropertiesPersisted.
OSTRequestType requestTypeOf(const Notification& notification) {
    const auto& info = notification.userInfo;
    if (info.is_object()) {
        auto type = info.find("requestType");
        if (type != info.end() && type->is_number()) {
            return static_cast<OSTRequestType>(type->get<int>());
        }
    }
    return OSTRequestType::foreground;
}

}  // namespace

OSTAppFlowManager::~OSTAppFlowManager() {
    // Only while the context still has its notification centre: creating one now would be pointless.
    if (AppContext* context = AppContext::currentOrNull()) {
        if (auto* center = context->installed<NotificationCenter>()) {
            center->removeObserver(static_cast<const void*>(this));
        }
    }
}

OSTAppFlowManager& OSTAppFlowManager::shared() {
    return AppContext::current().shared<OSTAppFlowManager>();
}

void OSTAppFlowManager::startListeningForReservationsAndPropertiesPersistedNotification() {
    NotificationCenter& center = NotificationCenter::shared();
    // This method runs on every activation. Without the removal each run would add another
    // observer, and one notification would then be handled several times.
    center.removeObserver(static_cast<const void*>(this));
    center.addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
        [this](const Notification& notification) { reservationsAndPropertiesPersisted(notification); }, this);
}

void OSTAppFlowManager::reservationsAndPropertiesPersisted(const Notification& notification) {
    std::vector<OSTReservation> reservations = OSTReservationDatabaseController::shared().fetchReservations();
    std::optional<OSTReservation> eligible = reservationEligibleForCheckInFromReservations(reservations);
    persistReservationNoLongerEligibleForCheckInPrompt(eligible);
    setupCurrentReservationAndCurrentPropertyWithReservationEligibleForCheckIn(eligible, reservations);

    OSTAppStateManager& state = OSTAppStateManager::shared();
    if (eligible) {
        showTopScreen(std::make_unique<OSTMyStayViewController>(state.currentReservation(),
                                                                state.currentProperty(), true));
        return;
    }
    OSTRequestType requestType = requestTypeOf(notification);
    if (shouldGoDirectlyToMyStayScreenForReservations(reservations, requestType)) {
        // A checked-in stay that is not (or no longer) "IN_HOUSE", such as one due out today, was not
        // chosen above; without this the hub would open on an earlier stay, or on none.
        const OSTReservation& only = reservations.front();
        if (!state.currentReservation() || state.currentReservation()->reservationId != only.reservationId) {
            makeCurrentStay(only);
        }
        showTopScreen(OSTMyStayViewController::stayForCurrentReservationAndProperty());
        return;
    }
    if (requestType != OSTRequestType::foreground) {
        showTopScreen(std::make_unique<OSTReservationsTableViewController>());
    }
}

// Returns the first eligible reservation, in the order given, that has not been offered yet. A
// missing or malformed list in the preferences counts as empty, and entries that are not strings
// are passed over.
std::optional<OSTReservation> OSTAppFlowManager::reservationEligibleForCheckInFromReservations(
    const std::vector<OSTReservation>& reservations) const {
    std::vector<std::string> prompted;
    auto stored = AppContext::current().preferences().objectForKey(
        OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT);
    if (stored && stored->is_array()) {
        for (const auto& identifier : *stored) {
            if (identifier.is_string()) {
                prompted.push_back(identifier.get<std::string>());
            }
        }
    }
    for (const auto& reservation : reservations) {
        if (!reservation.isCheckInEligible()) {
            continue;
        }
        // A reservation without an identifier never counts as offered. It cannot be remembered
        // either, so it is chosen again each time while it stays eligible.
        bool alreadyPrompted =
            reservation.reservationId &&
            std::find(prompted.begin(), prompted.end(), *reservation.reservationId) != prompted.end();
        if (!alreadyPrompted) {
            return reservation;
        }
    }
    return std::nullopt;
}

void OSTAppFlowManager::persistReservationNoLongerEligibleForCheckInPrompt(
    const std::optional<OSTReservation>& reservation) {
    if (!reservation || !reservation->reservationId) {
        return;
    }
    Preferences& preferences = AppContext::current().preferences();
    auto stored = preferences.objectForKey(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT);
    // The list exists from sign-in to sign-out; outside a session nothing is remembered.
    if (!stored || !stored->is_array()) {
        return;
    }
    // In this flow the identifier cannot be in the list already, because the search that chose the
    // reservation skips the listed ones.
    stored->push_back(*reservation->reservationId);
    preferences.setObject(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT, std::move(*stored));
    preferences.synchronize();
}

// Changes the current stay in two cases only: a stay to check in to, or a single reservation that
// is in house. Otherwise, for example with two reservations and none to offer, the current stay
// remains as it was.
void OSTAppFlowManager::setupCurrentReservationAndCurrentPropertyWithReservationEligibleForCheckIn(
    const std::optional<OSTReservation>& eligible, const std::vector<OSTReservation>& reservations) {
    if (eligible) {
        makeCurrentStay(*eligible);
    } else if (reservations.size() == 1 && reservations.front().isInHouse()) {
        makeCurrentStay(reservations.front());
    }
}

// Requires exactly one reservation, which also makes the later use of front() by the caller valid.
// A cold launch with the same single stay does not pass, because only a sign-in does.
bool OSTAppFlowManager::shouldGoDirectlyToMyStayScreenForReservations(
    const std::vector<OSTReservation>& reservations, OSTRequestType requestType) {
    return reservations.size() == 1 && reservations.front().isCheckedIn &&
           requestType == OSTRequestType::signIn;
}

// Sets the reservation and its property together. If the reservation has no code, or no stored
// property matches it, the current property is cleared, so that a new stay is never paired with
// the property of the previous one.
void OSTAppFlowManager::makeCurrentStay(const OSTReservation& reservation) {
    std::optional<OSTProperty> property;
    if (reservation.tesselCode) {
        auto properties =
            OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                {*reservation.tesselCode});
        if (auto found = properties.find(*reservation.tesselCode); found != properties.end()) {
            property = found->second;
        }
    }
    OSTAppStateManager& state = OSTAppStateManager::shared();
    state.setCurrentReservation(reservation);
    state.setCurrentProperty(std::move(property));
}

}  // namespace ost
