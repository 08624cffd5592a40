// The desktop's reminders against a settable clock: one single-shot timer armed for the earliest
// reminder, none while nothing is scheduled, so an idle app never wakes on its own.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "DesktopLocalNotifications.h"
#include "platform/SettableClock.h"

namespace ost {
namespace {

TEST(ReminderTimer, ArmsOnceForTheEarliestReminderAndRestsWhenIdle) {
    int argc = 1;
    char name[] = "ostrel_qt_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    SettableClock clock(Date::fromSeconds(1'800'000'000));
    DesktopLocalNotifications reminders(clock, false);
    std::vector<std::string> delivered;
    reminders.setDeliveryHandler([&](const LocalNotification& n) { delivered.push_back(n.alertBody); });

    EXPECT_EQ(reminders.armedWaitMs(), std::nullopt) << "nothing scheduled, no timer";

    reminders.schedule({clock.now() + 600, "check out"});
    reminders.schedule({clock.now() + 90, "check in"});
    EXPECT_EQ(reminders.armedWaitMs(), 90'000);
    // A reminder days away is looked at again within the longest wait, not every second.
    reminders.cancelAll();
    EXPECT_EQ(reminders.armedWaitMs(), std::nullopt);
    reminders.schedule({clock.now() + 3 * 86400, "far"});
    EXPECT_EQ(reminders.armedWaitMs(), DesktopLocalNotifications::kLongestWaitMs);

    // The clock moved on (set, or the machine slept): what is due fires, the timer moves on.
    reminders.cancelAll();
    reminders.schedule({clock.now() + 60, "first"});
    reminders.schedule({clock.now() + 120, "second"});
    clock.advance(61);
    reminders.clockChanged();
    EXPECT_EQ(delivered, std::vector<std::string>{"first"});
    EXPECT_EQ(reminders.armedWaitMs(), 59'000);

    // A reminder due now: the timer fires at once, delivers it, and rests.
    reminders.cancelAll();
    reminders.schedule({clock.now(), "now"});
    EXPECT_EQ(reminders.armedWaitMs(), 0);
    for (int turns = 0; turns < 100 && delivered.size() < 2; ++turns) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "now"}));
    EXPECT_EQ(reminders.armedWaitMs(), std::nullopt);
}

}  // namespace
}  // namespace ost
