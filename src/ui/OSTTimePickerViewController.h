#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ViewController.h"
#include "platform/Date.h"

namespace ost {

// Times of day in a one-column picker under a prompt, and a "Select Time" button; what the button
// does is the subclass's (selectTimeButtonTapped). Check-out's more times and the taxi pick-up are
// this screen, each configured with its title, prompt, its times and how a time reads.
class OSTTimePickerViewController : public ViewController {
  public:
    static constexpr std::string_view kTimePickerId = "timePicker";
    static constexpr std::string_view kSelectTimeButtonId = "selectTimeButton";

    struct Configuration {
        std::string title;
        std::string prompt;                         // the line over the picker
        std::function<std::string(Date)> rowTitle;  // how a time reads in the picker
    };

    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;
    void pickerRowPicked(const EventTarget& target, int row) override;

    const std::vector<Date>& availableTimes() const { return availableTimes_; }
    int numberOfComponentsInPickerView() const { return 1; }
    // The picked time: the first while the guest has not moved the picker; none without times.
    std::optional<Date> selectedTime() const;
    virtual void selectTimeButtonTapped() = 0;

  protected:
    explicit OSTTimePickerViewController(Configuration configuration, std::vector<Date> availableTimes = {});
    // Offers other times; the picker goes back to the first.
    void setAvailableTimes(std::vector<Date> times);

  private:
    Configuration configuration_;
    std::vector<Date> availableTimes_;
    int selectedRow_ = 0;
};

}  // namespace ost
