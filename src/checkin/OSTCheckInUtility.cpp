#include "OSTCheckInUtility.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckInConfirmationViewController.h"
#include "OSTCheckInConfirmationWithoutRoomViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTServiceCall.h"

namespace ost {

// The lambdas below capture this as a plain pointer, so they rely on the context keeping the
// instance alive while an alert or a request is pending.
OSTCheckInUtility& OSTCheckInUtility::shared() {
    return AppContext::current().shared<OSTCheckInUtility>();
}

// A room of type "King" with number "412" gives "You have selected a King room. Room #412"; no
// room at all gives "You have selected a room."
std::string OSTCheckInUtility::confirmationTitleForRoom(const std::optional<OSTRoom>& room) {
    // A room without a type would leave a gap in the sentence; it then reads without one.
    std::string sentence = room && room->type && !room->type->empty()
                               ? ost_tr("You have selected a {type} room.", fmt::arg("type", *room->type))
                               : ost_tr("You have selected a room.");
    // The dereference below relies on hasRoomNumber() being true only when roomNumber holds a
    // value.
    if (room && room->hasRoomNumber()) {
        return ost_tr("{sentence} Room #{number}", fmt::arg("sentence", sentence),
                      fmt::arg("number", *room->roomNumber));
    }
    return sentence;
}

std::string OSTCheckInUtility::currentTesselCode() {
    // The property's code wins; the reservation's is the fallback when there is no property or it
    // has no code. With neither, the result is an empty string, so callers get no separate error.
    const auto& property = OSTAppStateManager::shared().currentProperty();
    if (property && property->tesselCode) {
        return *property->tesselCode;
    }
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    return reservation && reservation->tesselCode ? *reservation->tesselCode : std::string();
}

void OSTCheckInUtility::handleCheckInConfirmationForRoom(const std::optional<OSTRoom>& room,
                                                         ViewController& presentingViewController) {
    auto alert = AlertController::alertControllerWithTitle(
        confirmationTitleForRoom(room),
        ost_tr("Would you like to select this room and complete your hotel check-in?"),
        AlertControllerStyle::alert);
    std::optional<OSTReservation> reservation = OSTAppStateManager::shared().currentReservation();
    std::optional<std::string> roomNumber = room ? room->roomNumber : std::nullopt;

    alert->addAction(AlertAction::actionWithTitle(ost_tr("No"), AlertActionStyle::cancel, "alert.no"));
    alert->addAction(AlertAction::actionWithTitle(
        ost_tr("Yes"), AlertActionStyle::defaultStyle, "alert.yes",
        [this, reservation, roomNumber, presenter = presentingViewController.weakRef()] {
            if (auto* screen = presenter.get()) {
                sendCheckIn(reservation, roomNumber, *screen);
            }
        }));
    presentingViewController.present(std::move(alert), true);
}

void OSTCheckInUtility::sendCheckIn(const std::optional<OSTReservation>& reservation,
                                    const std::optional<std::string>& roomNumber,
                                    ViewController& presentingViewController) {
    // Both codes are dereferenced for the request, so a missing one ends here with the same alert
    // as a failed call. The room number is not tested, as it may be absent.
    if (!reservation || !reservation->tesselCode || !reservation->reservationNameId) {
        OST_LOG("Error: no current reservation to check in");
        handleCheckInFailureWithPresentingViewController(presentingViewController);
        return;
    }
    // The handlers receive their screen from the call instead of capturing
    // presentingViewController, a reference that could dangle by the time the answer comes. The
    // failure handler copies call for its log, since this local ends with the function.
    OSTServiceCall call(presentingViewController);
    OSTWebService::shared().checkInForTesselCode(
        *reservation->tesselCode, *reservation->reservationNameId, roomNumber,
        call.onSuccess([this](ViewController& screen, std::optional<OSTReservation> checkedIn) {
            handleSuccessfulCheckInWithReservation(checkedIn, screen);
        }),
        call.onFailure(
            [this, call](ViewController& screen, const OSTServiceError& error, bool, int statusCode) {
                call.log(fmt::format("Check-in failed ({}): {}", statusCode, error.localizedDescription));
                handleCheckInFailureWithPresentingViewController(screen);
            }));
}

void OSTCheckInUtility::handleSuccessfulCheckInWithReservation(
    const std::optional<OSTReservation>& reservation, ViewController& presentingViewController) {
    std::unique_ptr<ViewController> confirmation;
    // A successful answer that carries no reservation also takes the else branch.
    if (reservation && reservation->isInHouse()) {
        confirmation = std::make_unique<OSTCheckInConfirmationViewController>(reservation);
    } else {
        confirmation = std::make_unique<OSTCheckInConfirmationWithoutRoomViewController>();
    }
    // The stack takes ownership of the confirmation. In the else branch the unique_ptr still owns
    // it and destroys it on return.
    if (auto* navigation = presentingViewController.navigationController()) {
        navigation->pushViewController(std::move(confirmation), true);
    } else {
        OST_LOG("Error: {} is not in a navigation stack; the check-in confirmation cannot be shown",
                presentingViewController.className());
    }
}

void OSTCheckInUtility::handleCheckInFailureWithPresentingViewController(
    ViewController& presentingViewController) {
    auto alert = AlertController::alertControllerWithTitle(
        ost_tr("Unable to check in"),
        ost_tr(
            "We were unable to complete your check in through the app. Please check in at the Front Desk."),
        AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("OK"), AlertActionStyle::defaultStyle, "alert.ok",
                                                  [presenter = presentingViewController.weakRef()] {
                                                      if (auto* screen = presenter.get()) {
                                                          screen->dismiss(true);
                                                      }
                                                  }));
    presentingViewController.present(std::move(alert), true);
}

}  // namespace ost
