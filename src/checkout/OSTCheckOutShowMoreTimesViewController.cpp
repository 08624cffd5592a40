#include "OSTCheckOutShowMoreTimesViewController.h"

#include "OSTCheckOutUtility.h"
#include "model/OSTDateAdditions.h"

namespace ost {

OSTCheckOutShowMoreTimesViewController::OSTCheckOutShowMoreTimesViewController(
    std::vector<Date> availableTimes)
    : availableTimes_(std::move(availableTimes)) {
    setTitle("Checkout");
    setBackgroundColor(ost_systemBackgroundColor());
}

void OSTCheckOutShowMoreTimesViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

UiElement OSTCheckOutShowMoreTimesViewController::body() {
    Picker picker;
    for (Date time : availableTimes_) {
        picker.rows.push_back(ost_shortTimeDescription(time));
    }
    picker.selectedRow = selectedRow_;
    return vstack({
        UiElement(Label{.text = "Choose your check-out time", .alignment = TextAlignment::centre}),
        UiElement(std::string(kTimePickerId), std::move(picker)),
        UiElement(std::string(kSelectTimeButtonId),
                  Button{.title = "Select Time", .style = ButtonStyle::whiteFontAndBlueBackground}),
    });
}

void OSTCheckOutShowMoreTimesViewController::pickerRowPicked(const EventTarget& target, int row) {
    if (target == kTimePickerId && row >= 0 && row < static_cast<int>(availableTimes_.size())) {
        selectedRow_ = row;
    }
}

void OSTCheckOutShowMoreTimesViewController::tap(const EventTarget& target) {
    if (target == kSelectTimeButtonId) {
        selectTimeButtonTapped();
    }
}

void OSTCheckOutShowMoreTimesViewController::selectTimeButtonTapped() {
    if (availableTimes_.empty()) {
        return;  // nothing to choose; the time screen offers "now"
    }
    OSTCheckOutUtility::shared().handleCheckoutWithCheckoutTime(
        availableTimes_[static_cast<std::size_t>(selectedRow_)], *this);
}

}  // namespace ost
