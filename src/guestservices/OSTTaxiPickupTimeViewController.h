#pragma once

#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "ui/ViewController.h"

namespace ost {

// Pick-up times for a taxi for the rest of the day, every quarter hour, in a one-column picker.
// Choosing one is only logged: no taxi is ordered from here yet.
class OSTTaxiPickupTimeViewController : public ViewController {
  public:
    static constexpr std::string_view kTimePickerId = "timePicker";
    static constexpr std::string_view kSelectTimeButtonId = "selectTimeButton";

    OSTTaxiPickupTimeViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
    void pickerRowPicked(const EventTarget& target, int row) override;

    const std::vector<Date>& availableTimes() const { return availableTimes_; }
    // From the next quarter hour after now to today's 23:45, every 15 minutes.
    static std::vector<Date> availableTaxiRequestTimes();
    static Date lastAvailablePickupTime();
    void selectTimeButtonTapped();

  private:
    std::vector<Date> availableTimes_;
    int selectedRow_ = 0;
};

}  // namespace ost
