#include "OSTTimePickerViewController.h"

#include <utility>

#include "Color.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTTimePickerViewController::OSTTimePickerViewController(Configuration configuration,
                                                         std::vector<Date> availableTimes)
    : configuration_(std::move(configuration)), availableTimes_(std::move(availableTimes)) {
    // Reads the member, since the parameter has already been moved from.
    setTitle(configuration_.title);
    setBackgroundColor(ost_systemBackgroundColor());
}

void OSTTimePickerViewController::setAvailableTimes(std::vector<Date> times) {
    availableTimes_ = std::move(times);
    // The old index could lie past the end of a shorter list.
    selectedRow_ = 0;
}

std::optional<Date> OSTTimePickerViewController::selectedTime() const {
    if (availableTimes_.empty()) {
        return std::nullopt;
    }
    return availableTimes_[static_cast<std::size_t>(selectedRow_)];
}

void OSTTimePickerViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

UiElement OSTTimePickerViewController::body() {
    Picker picker;
    for (Date time : availableTimes_) {
        picker.rows.push_back(configuration_.rowTitle(time));
    }
    picker.selectedRow = selectedRow_;
    return vstack({
        UiElement(
            Label{.text = configuration_.prompt, .alignment = TextAlignment::centre, .numberOfLines = 0}),
        UiElement(std::string(kTimePickerId), std::move(picker)),
        UiElement(std::string(kSelectTimeButtonId),
                  Button{.title = ost_tr("Select Time"), .style = ButtonStyle::whiteFontAndBlueBackground}),
    });
}

void OSTTimePickerViewController::pickerRowPicked(const EventTarget& target, int row) {
    // With three times, rows 0 to 2 are taken and row 3 is ignored, which keeps the index valid
    // for selectedTime().
    if (target == kTimePickerId && row >= 0 && row < static_cast<int>(availableTimes_.size())) {
        selectedRow_ = row;
    }
}

void OSTTimePickerViewController::tap(const EventTarget& target) {
    if (target == kSelectTimeButtonId) {
        selectTimeButtonTapped();
    }
}

}  // namespace ost
