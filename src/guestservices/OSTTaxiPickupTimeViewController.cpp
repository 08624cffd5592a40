#include "OSTTaxiPickupTimeViewController.h"

#include "model/OSTDateAdditions.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

namespace {

constexpr int kPickupIncrementMinutes = 15;

}  // namespace

OSTTaxiPickupTimeViewController::OSTTaxiPickupTimeViewController() {
    setTitle("Checkout");
    setBackgroundColor(ost_systemBackgroundColor());
}

void OSTTaxiPickupTimeViewController::viewDidLoad() {
    availableTimes_ = availableTaxiRequestTimes();
}

void OSTTaxiPickupTimeViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

std::vector<Date> OSTTaxiPickupTimeViewController::availableTaxiRequestTimes() {
    Date start = ost_nextAvailableTimeForDate(AppContext::current().clock().now(), kPickupIncrementMinutes);
    return ost_timesBetweenStartTime(start, lastAvailablePickupTime(), kPickupIncrementMinutes);
}

Date OSTTaxiPickupTimeViewController::lastAvailablePickupTime() {
    return ost_dateWithHour(23, 45);
}

UiElement OSTTaxiPickupTimeViewController::body() {
    Picker picker;
    for (Date time : availableTimes_) {
        picker.rows.push_back(ost_shortTimeDescription(time));
    }
    picker.selectedRow = selectedRow_;
    return vstack({
        UiElement(Label{.text = "When should your taxi pick you up?", .alignment = TextAlignment::centre}),
        UiElement(std::string(kTimePickerId), std::move(picker)),
        UiElement(std::string(kSelectTimeButtonId),
                  Button{.title = "Select Time", .style = ButtonStyle::whiteFontAndBlueBackground}),
    });
}

void OSTTaxiPickupTimeViewController::pickerRowPicked(const EventTarget& target, int row) {
    if (target == kTimePickerId && row >= 0 && row < static_cast<int>(availableTimes_.size())) {
        selectedRow_ = row;
    }
}

void OSTTaxiPickupTimeViewController::tap(const EventTarget& target) {
    if (target == kSelectTimeButtonId) {
        selectTimeButtonTapped();
    }
}

void OSTTaxiPickupTimeViewController::selectTimeButtonTapped() {
    OST_LOG("select Time Button Tapped");
}

}  // namespace ost
