#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Date.h"
#include "ui/ViewController.h"

namespace ost {

// The guest's choice of when to check out: now, one of the first three offered times, or, when
// more are offered, the picker of every offered time. The offered times are fixed when the screen
// loads.
class OSTCheckOutTimeViewController : public ViewController {
  public:
    static constexpr std::string_view kCheckoutNowButtonId = "checkoutNowButton";
    static constexpr std::string_view kTimeButtonIdPrefix = "timeButton";  // timeButton0, 1, 2
    static constexpr std::string_view kShowMoreTimesViewId = "showMoreTimesView";
    static constexpr std::string_view kShowMoreTimesButtonId = "showMoreTimesButton";
    static constexpr int kNumberOfTimeButtons = 3;

    OSTCheckOutTimeViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

    const std::vector<Date>& availableCheckOutTimes() const { return availableCheckOutTimes_; }

    // The offered times of the current stay, from now on.
    static std::vector<Date> determineAvailableCheckOutTimes();
    // The offered times for a stay eligible from `eligible`, at a hotel whose check-out time of day
    // reads `defaultCheckOutTime`, with `increment` minutes between times. Empty when the text names
    // no time of day (logged) or the increment does not move forward.
    static std::vector<Date> availableCheckOutTimesForCurrentTime(
        Date now, std::optional<Date> eligible, const std::optional<std::string>& defaultCheckOutTime,
        int increment);
    // The first grid time eligible + k * increment (k >= 1) after now, when now lies within
    // [eligible, checkoutTime]; none otherwise.
    static std::optional<Date> determineCheckoutStartTimeForCurrentTime(Date now, Date eligible,
                                                                        Date checkoutTime, int increment);

    void configureTimeButtonsWithCheckoutTimes(const std::vector<Date>& times);
    void configureShowMoreTimesWithCheckoutTimes(const std::vector<Date>& times);
    void checkoutNowButtonTapped();
    void timeButonTapped(int tag);
    void showMoreTimesButtonTapped();

  private:
    std::vector<Date> availableCheckOutTimes_;
    std::vector<std::optional<std::string>> timeButtonTitles_;  // none: the button is hidden
    bool showMoreTimesHidden_ = true;
};

}  // namespace ost
