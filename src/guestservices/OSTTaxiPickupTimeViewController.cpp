#include "OSTTaxiPickupTimeViewController.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

// Serves both to round the first time up and to space the list. The last pick-up time, 23:45, lies
// on the same quarter-hour grid; a different step should be checked against it.
constexpr int kPickupIncrementMinutes = 15;
// These texts are constants and are translated only when the alert is built, through ost_tr.
constexpr std::string_view kTaxiFailureTitle = ost_catalogued("Unable to request a taxi");
constexpr std::string_view kTaxiFailureMessage =
    ost_catalogued("Your checkout is complete. Please see the front desk to arrange your taxi.");
constexpr std::string_view kTaxiOfflineMessage = ost_catalogued(
    "You're not connected to the internet. Your checkout is complete; please see the front desk to "
    "arrange your taxi.");

}  // namespace

OSTTaxiPickupTimeViewController::OSTTaxiPickupTimeViewController(OSTTaxiCheckoutStep checkoutStep)
    : OSTTimePickerViewController({ost_tr("Checkout"), ost_tr("When should your taxi pick you up?"),
                                   [](Date time) { return ost_shortTimeDisplayString(time); }}),
      checkoutStep_(std::move(checkoutStep)) {}

void OSTTaxiPickupTimeViewController::viewDidLoad() {
    // Taken when the screen loads: the times left today start from then.
    setAvailableTimes(availableTaxiRequestTimesFrom(checkoutStep_.checkoutTime));
    navigationItem().hidesBackButton = true;
}

void OSTTaxiPickupTimeViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    auto self = weakRef(this);
    // The close button is given its own action: it reports the taxi as skipped, so the check-out
    // flow still continues.
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage), [self] {
        if (auto* screen = self.get()) {
            screen->skipTaxi();
        }
    });
}

std::vector<Date> OSTTaxiPickupTimeViewController::availableTaxiRequestTimes() {
    return availableTaxiRequestTimesFrom(std::nullopt);
}

std::vector<Date> OSTTaxiPickupTimeViewController::availableTaxiRequestTimesFrom(
    std::optional<Date> checkoutTime) {
    Date start = ost_nextAvailableTimeForDate(AppContext::current().clock().now(), kPickupIncrementMinutes);
    if (checkoutTime) {
        // The later of the two starts wins. At 10:07 with a checkout at 11:20, the checkout rounds
        // up to 11:30 and the list starts there. A checkout time already past has no effect, so no
        // pick-up is offered before now.
        start = std::max(start, ost_roundedUpToIncrement(*checkoutTime, kPickupIncrementMinutes));
    }
    return ost_timesBetweenStartTime(start, lastAvailablePickupTime(), kPickupIncrementMinutes);
}

Date OSTTaxiPickupTimeViewController::lastAvailablePickupTime() {
    return ost_dateWithHour(23, 45);
}

std::string OSTTaxiPickupTimeViewController::titleForTaxiConfirmationAtPickupTime(Date pickupTime) {
    return ost_tr("Request a taxi for {time}?", fmt::arg("time", ost_shortTimeDisplayString(pickupTime)));
}

void OSTTaxiPickupTimeViewController::selectTimeButtonTapped() {
    // Without a selected time the tap does nothing.
    if (auto time = selectedTime()) {
        confirmTaxiRequest(*time);
    }
}

void OSTTaxiPickupTimeViewController::confirmTaxiRequest(Date pickupTime) {
    auto alert = AlertController::alertControllerWithTitle(titleForTaxiConfirmationAtPickupTime(pickupTime),
                                                           "", AlertControllerStyle::alert);
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Change Time"), AlertActionStyle::cancel, "alert.changeTime"));
    auto self = weakRef(this);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("Request"), AlertActionStyle::defaultStyle,
                                                  "alert.request", [self, pickupTime] {
                                                      if (auto* screen = self.get()) {
                                                          screen->sendTaxiRequest(pickupTime);
                                                      }
                                                  }));
    present(std::move(alert), true);
}

void OSTTaxiPickupTimeViewController::sendTaxiRequest(Date pickupTime) {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // The guest's name is required here, whereas the room number is passed on as it is, present or
    // not. A missing stay is reported with the general message, not the offline one.
    if (!reservation || !reservation->guestName || !property || !property->tesselCode) {
        OST_LOG("Error: no current stay to request a taxi for");
        showTaxiRequestFailure(false);
        return;
    }
    OSTServiceCall call(*this);
    // The time goes out as local date and time with its offset, so it still names one moment when
    // read in another time zone.
    OSTWebService::shared().requestTaxiWithTesselCode(
        *property->tesselCode, *reservation->guestName, reservation->roomNumber,
        ost_localDateTimeWithOffsetString(pickupTime),
        call.onSuccess([pickupTime](OSTTaxiPickupTimeViewController& screen) {
            // Hands the flow the same time that was sent, so its confirmation can match the
            // request.
            if (screen.checkoutStep_.onRequested) {
                screen.checkoutStep_.onRequested(pickupTime);
            }
        }),
        call.onFailure([call](OSTTaxiPickupTimeViewController& screen, const OSTServiceError& error,
                              bool offline, int statusCode) {
            call.log(fmt::format("Taxi request failed ({}): {}", statusCode, error.localizedDescription));
            screen.showTaxiRequestFailure(offline);
        }));
}

void OSTTaxiPickupTimeViewController::showTaxiRequestFailure(bool offline) {
    // The check-out stands whatever happened to the taxi: OK goes on to its confirmation.
    std::vector<AlertAction> actions;
    auto self = weakRef(this);
    actions.push_back(
        AlertAction::actionWithTitle(ost_tr("OK"), AlertActionStyle::cancel, "alert.ok", [self] {
            if (auto* screen = self.get()) {
                screen->skipTaxi();
            }
        }));
    ost_presentAlert(*this, ost_tr(kTaxiFailureTitle),
                     ost_tr(offline ? kTaxiOfflineMessage : kTaxiFailureMessage), std::move(actions));
}

// The shared way on without a taxi, for the close button and for OK on the failure alert; an unset
// callback is passed over.
void OSTTaxiPickupTimeViewController::skipTaxi() {
    if (checkoutStep_.onSkipped) {
        checkoutStep_.onSkipped();
    }
}

}  // namespace ost
