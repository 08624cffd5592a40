#include "OSTCheckOutTimeViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckOutShowMoreTimesViewController.h"
#include "OSTCheckOutUtility.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "model/OSTTimeOfDay.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/SpacingScale.h"

namespace ost {

namespace {

constexpr std::string_view kHeading = ost_catalogued("When would you like to check out?");
constexpr std::string_view kEliteMemberText =
    ost_catalogued("Veyra Gold and Platinum members may ask the front desk for a later check-out.");
constexpr std::string_view kShowMoreTimesText = ost_catalogued("Show more times");

// Used both when drawing and when matching taps, so the two cannot drift apart. The tag is the
// button's index in the list of times.
std::string timeButtonId(int tag) {
    return fmt::format("{}{}", OSTCheckOutTimeViewController::kTimeButtonIdPrefix, tag);
}

}  // namespace

OSTCheckOutTimeViewController::OSTCheckOutTimeViewController() {
    setTitle(ost_tr("Checkout"));
    setBackgroundColor(ost_systemBackgroundColor());
}

void OSTCheckOutTimeViewController::viewDidLoad() {
    // The list must be filled before the two configure calls that read it. It is not computed
    // again when the screen reappears, so a button keeps the time it was drawn with.
    availableCheckOutTimes_ = determineAvailableCheckOutTimes();
    configureTimeButtonsWithCheckoutTimes(availableCheckOutTimes_);
    configureShowMoreTimesWithCheckoutTimes(availableCheckOutTimes_);
}

void OSTCheckOutTimeViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

std::vector<Date> OSTCheckOutTimeViewController::determineAvailableCheckOutTimes() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    const auto& property = OSTAppStateManager::shared().currentProperty();
    // Both are needed: the reservation gives the earliest time, the property the latest one and
    // the step.
    if (!reservation || !property) {
        return {};
    }
    return availableCheckOutTimesForCurrentTime(AppContext::current().clock().now(),
                                                reservation->checkoutEligible, property->defaultCheckOutTime,
                                                property->checkOutTimeIncrementMinutes);
}

std::vector<Date> OSTCheckOutTimeViewController::availableCheckOutTimesForCurrentTime(
    Date now, std::optional<Date> eligible, const std::optional<std::string>& defaultCheckOutTime,
    int increment) {
    if (!eligible || increment <= 0) {
        return {};
    }
    auto timeOfDay = OSTTimeOfDay::fromText(defaultCheckOutTime.value_or(""));
    if (!timeOfDay) {
        OST_LOG("Error: the hotel's check-out time \"{}\" names no time of day; no later times are offered",
                defaultCheckOutTime.value_or(""));
        return {};
    }
    Date checkoutTime = ost_dateBySettingHour(timeOfDay->hour, timeOfDay->minutes, *eligible);
    auto start = determineCheckoutStartTimeForCurrentTime(now, *eligible, checkoutTime, increment);
    if (!start) {
        return {};
    }
    return ost_timesBetweenStartTime(*start, checkoutTime, increment);
}

// Finds the first step after now, counting from the eligible time. With eligible 8:00, checkout
// 11:00, a step of 30 and now 9:10, start moves through 8:30 and 9:00 to 9:30. A now of exactly
// 9:00 also gives 9:30, since an equal time is stepped over.
std::optional<Date> OSTCheckOutTimeViewController::determineCheckoutStartTimeForCurrentTime(Date now,
                                                                                            Date eligible,
                                                                                            Date checkoutTime,
                                                                                            int increment) {
    // The step is checked again because this method can be called on its own, and a step of 0
    // would keep the loop below from ending.
    if (increment <= 0 || !ost_isInRangeOfBeginDate(now, eligible, checkoutTime)) {
        return std::nullopt;
    }
    Date start = eligible;
    // Stepping from the eligible time keeps the offers on the hotel's grid instead of on odd
    // minutes such as 9:10.
    while (ost_isGreaterThanOrEqualToDate(now, start)) {
        start = ost_dateByAddingMinutes(increment, start);
    }
    return start;
}

void OSTCheckOutTimeViewController::configureTimeButtonsWithCheckoutTimes(const std::vector<Date>& times) {
    // Clears every slot first, so with two times the first two slots get titles and the rest stay
    // empty and are not drawn.
    timeButtonTitles_.assign(kNumberOfTimeButtons, std::nullopt);
    for (int tag = 0; tag < kNumberOfTimeButtons; ++tag) {
        if (tag < static_cast<int>(times.size())) {
            timeButtonTitles_[static_cast<std::size_t>(tag)] =
                ost_shortTimeDisplayString(times[static_cast<std::size_t>(tag)]);
        }
    }
}

void OSTCheckOutTimeViewController::configureShowMoreTimesWithCheckoutTimes(const std::vector<Date>& times) {
    // Three times hide the link and four show it. The 4 is written separately from
    // kNumberOfTimeButtons, so a change to one has to be checked against the other.
    showMoreTimesHidden_ = times.size() < 4;
}

UiElement OSTCheckOutTimeViewController::body() {
    std::vector<UiElement> children;
    children.emplace_back(
        Label{.text = ost_tr(kHeading), .alignment = TextAlignment::centre, .numberOfLines = 0});
    children.emplace_back(
        std::string(kCheckoutNowButtonId),
        Button{.title = ost_tr("Check Out Now"), .style = ButtonStyle::whiteFontAndBlueBackground});
    // The loop follows the titles' own size, so it draws no time buttons if viewDidLoad() has not
    // yet filled them.
    for (int tag = 0; tag < static_cast<int>(timeButtonTitles_.size()); ++tag) {
        const auto& title = timeButtonTitles_[static_cast<std::size_t>(tag)];
        if (title) {
            children.emplace_back(timeButtonId(tag),
                                  Button{.title = *title, .style = ButtonStyle::blueFontAndWhiteBackground});
        }
    }
    if (!showMoreTimesHidden_) {
        children.push_back(hstack({UiElement("showMoreTimesLabel", Label{.text = ost_tr(kShowMoreTimesText),
                                                                         .color = ost_systemBlueColor()}),
                                   UiElement(std::string(kShowMoreTimesButtonId),
                                             Button{.imageName = std::string(kSmallArrowRightImage)})},
                                  std::string(kShowMoreTimesViewId)));
    }
    children.emplace_back(
        "eliteMemberLabel",
        Label{.text = ost_tr(kEliteMemberText), .alignment = TextAlignment::centre, .numberOfLines = 0});
    // The times are buttons one under the other: a heading's step keeps them from touching.
    return UiElement(Stack{.children = std::move(children), .spacing = spacing::kHeading});
}

void OSTCheckOutTimeViewController::tap(const EventTarget& target) {
    if (target == kCheckoutNowButtonId) {
        // Always available, as it does not depend on the computed times.
        checkoutNowButtonTapped();
    } else if (target == kShowMoreTimesButtonId && !showMoreTimesHidden_) {
        showMoreTimesButtonTapped();
    } else {
        for (int tag = 0; tag < static_cast<int>(timeButtonTitles_.size()); ++tag) {
            // The title is tested as well as the identifier, so a slot that was not drawn cannot
            // be tapped.
            if (target.id == timeButtonId(tag) && timeButtonTitles_[static_cast<std::size_t>(tag)]) {
                timeButonTapped(tag);
            }
        }
    }
}

void OSTCheckOutTimeViewController::checkoutNowButtonTapped() {
    // No time means now; the confirmation row words an absent time the same way.
    OSTCheckOutUtility::shared().handleCheckoutWithCheckoutTime(std::nullopt, *this);
}

void OSTCheckOutTimeViewController::timeButonTapped(int tag) {
    // Titles and times share their order, so the tag indexes both. The bounds check protects
    // direct calls with a tag that has no time.
    if (tag >= 0 && tag < static_cast<int>(availableCheckOutTimes_.size())) {
        OSTCheckOutUtility::shared().handleCheckoutWithCheckoutTime(
            availableCheckOutTimes_[static_cast<std::size_t>(tag)], *this);
    }
}

void OSTCheckOutTimeViewController::showMoreTimesButtonTapped() {
    if (auto* stack = navigationController()) {
        // The picker gets its own copy of the full list, so this screen's buttons still work after
        // the guest comes back.
        stack->pushViewController(
            std::make_unique<OSTCheckOutShowMoreTimesViewController>(availableCheckOutTimes_), true);
    }
}

}  // namespace ost
