#include "OSTTaxiPickupTimeViewController.h"

#include "model/OSTDateAdditions.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

namespace {

constexpr int kPickupIncrementMinutes = 15;

}  // namespace

OSTTaxiPickupTimeViewController::OSTTaxiPickupTimeViewController()
    : OSTTimePickerViewController({"Checkout", "When should your taxi pick you up?",
                                   [](Date time) { return ost_shortTimeDescription(time); }}) {}

void OSTTaxiPickupTimeViewController::viewDidLoad() {
    // Taken when the screen loads: the times left today start from then.
    setAvailableTimes(availableTaxiRequestTimes());
}

std::vector<Date> OSTTaxiPickupTimeViewController::availableTaxiRequestTimes() {
    Date start = ost_nextAvailableTimeForDate(AppContext::current().clock().now(), kPickupIncrementMinutes);
    return ost_timesBetweenStartTime(start, lastAvailablePickupTime(), kPickupIncrementMinutes);
}

Date OSTTaxiPickupTimeViewController::lastAvailablePickupTime() {
    return ost_dateWithHour(23, 45);
}

void OSTTaxiPickupTimeViewController::selectTimeButtonTapped() {
    OST_LOG("select Time Button Tapped");
}

}  // namespace ost
