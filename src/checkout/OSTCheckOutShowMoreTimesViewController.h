#pragma once

#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "ui/ViewController.h"

namespace ost {

// Every offered check-out time in a one-column picker, the first three included; the select
// button checks out at the picked time (the first while the guest has not moved the picker).
class OSTCheckOutShowMoreTimesViewController : public ViewController {
  public:
    static constexpr std::string_view kTimePickerId = "timePicker";
    static constexpr std::string_view kSelectTimeButtonId = "selectTimeButton";

    explicit OSTCheckOutShowMoreTimesViewController(std::vector<Date> availableTimes);

    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
    void pickerRowPicked(const EventTarget& target, int row) override;

    const std::vector<Date>& availableTimes() const { return availableTimes_; }
    int numberOfComponentsInPickerView() const { return 1; }
    void selectTimeButtonTapped();

  private:
    std::vector<Date> availableTimes_;
    int selectedRow_ = 0;
};

}  // namespace ost
