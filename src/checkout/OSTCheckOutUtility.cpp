#include "OSTCheckOutUtility.h"

#include <fmt/format.h>

#include <utility>

#include "OSTCheckOutConfirmationViewController.h"
#include "core/OSTAppStateManager.h"
#include "export/OSTStayCalendarKeeper.h"
#include "export/OSTStayExportAction.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "guestservices/OSTTaxiPickupTimeViewController.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

constexpr std::string_view kCheckoutFailureTitle = ost_catalogued("Unable to checkout");
constexpr std::string_view kCheckoutFailureMessage =
    ost_catalogued("Please see the front desk to complete your checkout");

}  // namespace

OSTCheckOutUtility& OSTCheckOutUtility::shared() {
    // The context creates it once, under its lock, however many callers race for it.
    return AppContext::current().shared<OSTCheckOutUtility>();
}

// Separate from checkoutViewController_: the flow pushes onto the stack of that one, and setting
// this one does not redirect it.
void OSTCheckOutUtility::setPresentingCheckoutViewController(ViewController& screen) {
    presentingCheckoutViewController_ = screen.weakRef();
}

std::string OSTCheckOutUtility::titleForCheckoutConfirmationAtCheckoutTime(std::optional<Date> checkoutTime) {
    if (!checkoutTime) {
        return ost_tr("You'll be checking out now.");
    }
    return ost_tr("You'll be checking out at {time}",
                  fmt::arg("time", ost_shortTimeDisplayString(*checkoutTime)));
}

// With the clock at 10:00, a chosen 11:30 gives 90 and a chosen 09:45 gives -15.
int64_t OSTCheckOutUtility::delayMinutesForCheckoutTime(std::optional<Date> checkoutTime) {
    if (!checkoutTime) {
        return 0;
    }
    return ost_minuteDifferenceToDate(AppContext::current().clock().now(), *checkoutTime);
}

void OSTCheckOutUtility::handleCheckoutWithCheckoutTime(std::optional<Date> checkoutTime,
                                                        ViewController& fromViewController) {
    checkoutViewController_ = fromViewController.weakRef();
    auto alert = AlertController::alertControllerWithTitle(
        titleForCheckoutConfirmationAtCheckoutTime(checkoutTime),
        ost_tr("House keeping may proceed to your room 30 minutes after this time."),
        AlertControllerStyle::alert);
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Change Time"), AlertActionStyle::cancel, "alert.changeTime"));
    alert->addAction(AlertAction::actionWithTitle(ost_tr("Confirm"), AlertActionStyle::defaultStyle,
                                                  "alert.confirm",
                                                  [this, checkoutTime] { sendCheckOut(checkoutTime); }));
    fromViewController.present(std::move(alert), true);
}

void OSTCheckOutUtility::continueBookedCheckOut(Date bookedCheckOutTime, ViewController& fromViewController) {
    checkoutViewController_ = fromViewController.weakRef();
    checkoutOptions_.checkoutTime = bookedCheckOutTime;
    displayNextViewController();
}

void OSTCheckOutUtility::sendCheckOut(std::optional<Date> checkoutTime) {
    ViewController* screen = checkoutViewController();
    if (screen == nullptr) {
        return;  // the guest left the check-out meanwhile
    }
    checkoutOptions_.checkoutTime = checkoutTime;
    // Taken now, not when the time was offered: a time that passed meanwhile gives a negative delay.
    int64_t delay = delayMinutesForCheckoutTime(checkoutTime);
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    if (!property || !property->tesselCode || !reservation || !reservation->reservationNameId) {
        OST_LOG("Error: no current stay to check out");
        ost_presentOKAlert(*screen, ost_tr(kCheckoutFailureTitle), ost_tr(kCheckoutFailureMessage));
        return;
    }
    OSTServiceCall call(*screen);
    OSTWebService::shared().checkOutForTesselCode(
        *property->tesselCode, *reservation->reservationNameId, delay,
        call.onSuccess([this, checkoutTime, delay, nameId = *reservation->reservationNameId](
                           ViewController&, const nlohmann::json& /*status*/) {
            if (delay <= 0) {
                stayEnded(nameId);
            } else if (checkoutTime) {
                noteBookings(OSTStayBookings{checkoutTime, std::nullopt});
            }
            displayNextViewController();
        }),
        call.failureAlert(ost_tr(kCheckoutFailureTitle), ost_tr(kCheckoutFailureMessage)));
}

void OSTCheckOutUtility::noteBookings(const OSTStayBookings& bookings) {
    OSTAppStateManager& state = OSTAppStateManager::shared();
    std::optional<OSTReservation> reservation = state.currentReservation();
    if (!reservation) {
        return;
    }
    // The stay keeps what was booked, in memory and in the store, so that My Stay says so and no
    // second check-out (which the service refuses) is offered before the next fetch brings its own.
    if (bookings.checkOutTime) {
        reservation->bookedCheckOutTime = bookings.checkOutTime;
    }
    if (bookings.taxiPickupTime) {
        reservation->bookedTaxiPickupTime = bookings.taxiPickupTime;
    }
    state.setCurrentReservation(reservation);
    if (reservation->reservationNameId &&
        !OSTReservationDatabaseController::shared().noteBookingsForReservationNameId(
            *reservation->reservationNameId, bookings.checkOutTime, bookings.taxiPickupTime)) {
        OST_LOG("Error: the booked check-out could not be kept with the stored reservation");
    }
    if (const auto& property = state.currentProperty()) {
        OSTStayExportAction::noteBookings(*reservation, *property, bookings);
    }
}

void OSTCheckOutUtility::stayEnded(const std::string& reservationNameId) {
    // No fetch follows a check-out: the stored list simply loses the stay that has just ended (a
    // passed time is taken as now by the service too), so the list never offers it again.
    if (!OSTReservationDatabaseController::shared().removeReservationWithReservationNameId(
            reservationNameId)) {
        OST_LOG("Error: the checked-out stay could not be removed from the stored reservations");
    }
    OSTStayCalendarKeeper::shared().offerCancellations();  // no fetch would tell it the stay is over
    endedReservationNameId_ = reservationNameId;
}

void OSTCheckOutUtility::checkOutFlowEnded() {
    // The luggage and taxi steps still work on the stay; once the flow is over nothing may open it.
    std::optional<std::string> ended = std::exchange(endedReservationNameId_, std::nullopt);
    OSTAppStateManager& state = OSTAppStateManager::shared();
    if (ended && state.currentReservation() && state.currentReservation()->reservationNameId == ended) {
        state.setCurrentReservation(std::nullopt);
        state.setCurrentProperty(std::nullopt);
    }
}

// Looks the stack up afresh for each step, as the screen is held weakly and may have gone since
// the last one.
void OSTCheckOutUtility::displayNextViewController() {
    ViewController* screen = checkoutViewController();
    NavigationController* stack = screen != nullptr ? screen->navigationController() : nullptr;
    if (stack == nullptr) {
        OST_LOG("Error: the check-out screen is gone; nothing follows the check-out");
        return;
    }
    // Picking a screen also marks its step as displayed, so it happens only once there is a stack
    // to push on; otherwise a step would be used up unseen.
    stack->pushViewController(getNextViewController(), true);
}

// Changes state on each step it hands out, so it must not be called just to look. A guest who
// asked for both gets luggage on the first call, taxi on the second and the confirmation on the
// third.
std::unique_ptr<ViewController> OSTCheckOutUtility::getNextViewController() {
    if (checkoutOptions_.requestedLuggageAssistance && !checkoutOptions_.displayedLuggageAssistance) {
        checkoutOptions_.displayedLuggageAssistance = true;
        return getLuggageAssistanceViewController();
    }
    if (checkoutOptions_.shouldPresentTransportationOptions && !checkoutOptions_.displayedTaxiPickup) {
        // Set before the times are checked, so a taxi step skipped for lack of times is not tried
        // again.
        checkoutOptions_.displayedTaxiPickup = true;
        // Too late in the day for any pick-up time: there is nothing to choose from.
        if (!OSTTaxiPickupTimeViewController::availableTaxiRequestTimesFrom(checkoutOptions_.checkoutTime)
                 .empty()) {
            return getTaxiPickupTimeViewController();
        }
        OST_LOG("No taxi pick-up time is left today; the taxi step is skipped");
    }
    return getCheckoutConfirmationViewController();
}

std::unique_ptr<ViewController> OSTCheckOutUtility::getTaxiPickupTimeViewController() {
    OSTTaxiCheckoutStep step;
    step.checkoutTime = checkoutOptions_.checkoutTime;
    step.onRequested = [this](Date pickupTime) { taxiRequestedForPickupTime(pickupTime); };
    step.onSkipped = [this] { displayNextViewController(); };
    return std::make_unique<OSTTaxiPickupTimeViewController>(std::move(step));
}

void OSTCheckOutUtility::taxiRequestedForPickupTime(Date pickupTime) {
    checkoutOptions_.taxiPickupTime = pickupTime;
    noteBookings(OSTStayBookings{std::nullopt, pickupTime});
    displayNextViewController();
}

std::unique_ptr<ViewController> OSTCheckOutUtility::getCheckoutConfirmationViewController() {
    return std::make_unique<OSTCheckOutConfirmationViewController>();
}

// Both endings go back to displayNextViewController, so a taxi step can still follow whether the
// luggage step was completed or cancelled.
std::unique_ptr<ViewController> OSTCheckOutUtility::getLuggageAssistanceViewController() {
    OSTLuggageCheckoutStep step;
    step.checkoutTime = checkoutOptions_.checkoutTime;
    step.onCompleted = [this](const std::string& instructions) {
        luggageAssistanceCompletedWithSpecialInstructions(instructions);
    };
    step.onCancelled = [this] { luggageAssistanceCancelled(); };
    return std::make_unique<OSTLuggageAssistanceTableViewController>(std::move(step));
}

void OSTCheckOutUtility::luggageAssistanceCompletedWithSpecialInstructions(
    const std::string& specialInstructions) {
    // Only the presence of instructions is kept here, not their text; a single space already
    // counts.
    checkoutOptions_.hasSpecialInstructionsForLuggageAssistance = !specialInstructions.empty();
    displayNextViewController();
}

// The request flag stays set; what keeps the luggage step from coming back is
// displayedLuggageAssistance, set when the step was handed out.
void OSTCheckOutUtility::luggageAssistanceCancelled() {
    checkoutOptions_.cancelledLuggageAssistance = true;
    displayNextViewController();
}

}  // namespace ost
