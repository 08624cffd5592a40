#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checkout/OSTCheckOutTimeViewController.h"
#include "checkout/OSTCheckOutUtility.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTTimeOfDay.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

// A local wall-clock time in the context's zone, "yyyy-MM-ddTHH:mm:ss".
Date local(const std::string& text) {
    auto date = ost_fromStringToDateTimeTransformer(text + "Z");
    // A text that cannot be read is reported as a failure and a default Date is returned, instead
    // of dereferencing an empty optional.
    EXPECT_TRUE(date.has_value()) << text;
    return date.value_or(Date{});
}

// The texts carry neither seconds nor zone, so two moments an hour apart can read the same when
// the clocks go back. The tests that care about this compare Date values as well.
std::vector<std::string> shortTimes(const std::vector<Date>& times) {
    std::vector<std::string> texts;
    for (Date time : times) {
        texts.push_back(ost_shortTimeDescription(time));
    }
    return texts;
}

class CheckOutTimesTest : public ::testing::Test {
  protected:
    TestContext testContext_;  // America/New_York, en_US
};

// One row of the table: the current time, the moment from which check-out is allowed, the latest
// time as the service writes it (or none), and the step in minutes.
struct OfferedTimesCase {
    const char* name;
    const char* now;
    const char* eligible;
    std::optional<std::string> checkOutTime;
    int increment;
    std::vector<std::string> expected;
};

// The grid starts at eligibility and advances by the increment. Offered are the grid times
// strictly after now, up to and including the check-out time. With eligibility at 6:00, a step of
// 30 and now at 8:10, four whole steps have passed, so the fifth, 8:30, comes first.
TEST_F(CheckOutTimesTest, OfferedTimesFollowTheGridFromEligibilityToTheCheckOutTime) {
    // The check-out time closes the list but does not shift the grid: from 6:15 in steps of 30 the
    // last time before 11:00 is 10:45, and 11:00 itself is not offered. A missing or unreadable
    // check-out time, a step of zero or less, and a moment before eligibility all give an empty
    // list. So does eligibility on the day before, although 8:30 today would still lie ahead of
    // 11:00.
    const std::vector<OfferedTimesCase> cases = {
        {"within the window",
         "2015-03-05T08:10:00",
         "2015-03-05T06:00:00",
         "11:00",
         30,
         {"8:30 am", "9:00 am", "9:30 am", "10:00 am", "10:30 am", "11:00 am"}},
        {"on a grid time",
         "2015-03-05T08:30:00",
         "2015-03-05T06:00:00",
         "11:00",
         30,
         {"9:00 am", "9:30 am", "10:00 am", "10:30 am", "11:00 am"}},
        {"at eligibility",
         "2015-03-05T06:00:00",
         "2015-03-05T06:00:00",
         "08:00",
         30,
         {"6:30 am", "7:00 am", "7:30 am", "8:00 am"}},
        {"at the check-out time", "2015-03-05T11:00:00", "2015-03-05T06:00:00", "11:00", 30, {}},
        {"last grid time before the check-out time",
         "2015-03-05T10:29:59",
         "2015-03-05T06:00:00",
         "11:00",
         30,
         {"10:30 am", "11:00 am"}},
        {"check-out time off the grid",
         "2015-03-05T09:20:00",
         "2015-03-05T06:15:00",
         "11:00",
         30,
         {"9:45 am", "10:15 am", "10:45 am"}},
        {"before eligibility", "2015-03-05T05:59:00", "2015-03-05T06:00:00", "11:00", 30, {}},
        {"eligible yesterday", "2015-03-05T08:00:00", "2015-03-04T06:00:00", "11:00", 30, {}},
        {"no increment", "2015-03-05T08:10:00", "2015-03-05T06:00:00", "11:00", 0, {}},
        {"negative increment", "2015-03-05T08:10:00", "2015-03-05T06:00:00", "11:00", -15, {}},
        {"minutes after the hour",
         "2015-03-05T09:50:00",
         "2015-03-05T06:00:00",
         "10:30",
         30,
         {"10:00 am", "10:30 am"}},
        {"afternoon on the 12-hour clock",
         "2015-03-05T13:40:00",
         "2015-03-05T06:00:00",
         "03:00 PM",
         30,
         {"2:00 pm", "2:30 pm", "3:00 pm"}},
        {"no check-out time", "2015-03-05T08:10:00", "2015-03-05T06:00:00", std::nullopt, 30, {}},
        {"a text that names no time", "2015-03-05T08:10:00", "2015-03-05T06:00:00", "noon", 30, {}},
        // Spring forward at 2:00: the grid runs on in real minutes, so 1:30 EST is followed by 3:30 EDT.
        {"spring forward",
         "2015-03-08T00:45:00",
         "2015-03-08T00:30:00",
         "05:00",
         60,
         {"1:30 am", "3:30 am", "4:30 am"}},
        // Fall back at 2:00: the hour from 1:00 comes twice.
        {"fall back",
         "2015-11-01T00:10:00",
         "2015-11-01T00:00:00",
         "03:00",
         60,
         {"1:00 am", "1:00 am", "2:00 am", "3:00 am"}},
    };
    for (const auto& c : cases) {
        auto times = OSTCheckOutTimeViewController::availableCheckOutTimesForCurrentTime(
            local(c.now), local(c.eligible), c.checkOutTime, c.increment);
        // EXPECT and not ASSERT, so that one wrong row does not hide the rows after it; the name
        // tells which one failed.
        EXPECT_EQ(shortTimes(times), c.expected) << c.name;
    }
}

// Looks at the moments behind the repeated "1:00 am". Midnight to 3:00 lasts four real hours on
// this day, so an hourly grid has four times after midnight, and the last must be exactly 3:00.
TEST_F(CheckOutTimesTest, FallBackDayEndsAtTheCheckOutTimeOfThatDay) {
    auto times = OSTCheckOutTimeViewController::availableCheckOutTimesForCurrentTime(
        local("2015-11-01T00:10:00"), local("2015-11-01T00:00:00"), "03:00", 60);
    ASSERT_EQ(times.size(), 4U);
    EXPECT_EQ(times[1] - times[0], 3600);  // the repeated hour is a real hour later
    EXPECT_EQ(times.back(), local("2015-11-01T03:00:00"));
}

// Being on a grid time gives the next one, so eligibility at 6:00 yields 6:30 and not 6:00.
TEST_F(CheckOutTimesTest, StartIsTheFirstGridTimeAfterNowWithinTheWindow) {
    Date eligible = local("2015-03-05T06:00:00");
    Date checkout = local("2015-03-05T11:00:00");
    EXPECT_EQ(OSTCheckOutTimeViewController::determineCheckoutStartTimeForCurrentTime(eligible, eligible,
                                                                                      checkout, 30),
              local("2015-03-05T06:30:00"));
    // The window includes the check-out time itself, so a start is still computed there. It falls
    // at 11:30, past the end, which is why the list for the same moment is empty.
    EXPECT_EQ(OSTCheckOutTimeViewController::determineCheckoutStartTimeForCurrentTime(checkout, eligible,
                                                                                      checkout, 30),
              local("2015-03-05T11:30:00"));
    // Dates count in seconds, so this is one second past the window, and there is no start any
    // more.
    EXPECT_EQ(OSTCheckOutTimeViewController::determineCheckoutStartTimeForCurrentTime(checkout + 1, eligible,
                                                                                      checkout, 30),
              std::nullopt);
    // A step of zero gives no start, since such a grid would never move past now.
    EXPECT_EQ(OSTCheckOutTimeViewController::determineCheckoutStartTimeForCurrentTime(eligible, eligible,
                                                                                      checkout, 0),
              std::nullopt);
}

TEST_F(CheckOutTimesTest, TextThatNamesNoTimeIsLogged) {
    // The returned list is dropped on purpose; an empty one could have other causes, and the log
    // line is what tells them apart.
    OSTCheckOutTimeViewController::availableCheckOutTimesForCurrentTime(
        local("2015-03-05T08:10:00"), local("2015-03-05T06:00:00"), "after breakfast", 30);
    auto lines = testContext_.context().log().lines();
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"after breakfast\" names no time of day"), std::string::npos)
        << lines.back();
}

TEST(CheckOutTimeOfDayTest, ReadsEveryFormTheServiceSends) {
    struct Case {
        const char* text;
        std::optional<OSTTimeOfDay> expected;
    };
    const std::vector<Case> cases = {
        {"11:00", OSTTimeOfDay{11, 0}},
        {"10:30", OSTTimeOfDay{10, 30}},
        {"9:30", OSTTimeOfDay{9, 30}},
        {"09:05", OSTTimeOfDay{9, 5}},
        {"23:59:00", OSTTimeOfDay{23, 59}},
        {"00:00", OSTTimeOfDay{0, 0}},
        {"11:00 AM", OSTTimeOfDay{11, 0}},
        {"03:00 PM", OSTTimeOfDay{15, 0}},
        {"3:00pm", OSTTimeOfDay{15, 0}},
        {"10:30 am", OSTTimeOfDay{10, 30}},
        {"12:00 AM", OSTTimeOfDay{0, 0}},
        {"12:30 pm", OSTTimeOfDay{12, 30}},
        {"12:00 Pm", OSTTimeOfDay{12, 0}},
        {"1100", OSTTimeOfDay{11, 0}},
        {"11", OSTTimeOfDay{11, 0}},
        {" 07:45 ", OSTTimeOfDay{7, 45}},
        {"3 PM", OSTTimeOfDay{15, 0}},
        {"", std::nullopt},
        {"noon", std::nullopt},
        {"24:00", std::nullopt},
        {"10:60", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"0:30 AM", std::nullopt},
        {"10:3", std::nullopt},
        {"10.30", OSTTimeOfDay{10, 30}},
        {"11.00", OSTTimeOfDay{11, 0}},
        {"11h00", OSTTimeOfDay{11, 0}},
        {"11H30", OSTTimeOfDay{11, 30}},
        {"11h", OSTTimeOfDay{11, 0}},
        {"11.00.00", OSTTimeOfDay{11, 0}},
        {"11.00 am", OSTTimeOfDay{11, 0}},
        {"11:00.00", std::nullopt},
        {"11h00m", std::nullopt},
        {"11.0", std::nullopt},
        {"h00", std::nullopt},
        {"24h00", std::nullopt},
        {"10:30 XM", std::nullopt},
        {"111:00", std::nullopt},
        {"-1:00", std::nullopt},
        {"10:30:5", std::nullopt},
        {"AM", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTTimeOfDay::fromText(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(CheckOutTimesTest, DelayIsWholeMinutesFromTheMomentOfConfirmation) {
    // The half minute is there to show the rounding: 10:30:00 is 30.5 minutes away and gives 30,
    // while 9:30:00 lies 29.5 minutes back and gives -29. Rounding down would give -30 for the
    // second.
    testContext_.clock().set(local("2015-03-05T09:59:30"));
    // No time means checking out now, which is a delay of 0.
    EXPECT_EQ(OSTCheckOutUtility::delayMinutesForCheckoutTime(std::nullopt), 0);
    EXPECT_EQ(OSTCheckOutUtility::delayMinutesForCheckoutTime(local("2015-03-05T10:30:00")), 30);
    // A time that passed while the screen stayed open: negative, the partial minute dropped.
    EXPECT_EQ(OSTCheckOutUtility::delayMinutesForCheckoutTime(local("2015-03-05T09:30:00")), -29);
}

TEST_F(CheckOutTimesTest, ConfirmationTitleNamesNowOrTheTime) {
    EXPECT_EQ(OSTCheckOutUtility::titleForCheckoutConfirmationAtCheckoutTime(std::nullopt),
              "You'll be checking out now.");
    // The space before "am" is a no-break space, so a plain one in the expected text would fail
    // the comparison.
    EXPECT_EQ(OSTCheckOutUtility::titleForCheckoutConfirmationAtCheckoutTime(local("2015-03-05T11:30:00")),
              "You'll be checking out at 11:30\u00A0am");
}

TEST_F(CheckOutTimesTest, LuggageStepComesFirstAndOnlyOncePerCheckOut) {
    auto& utility = OSTCheckOutUtility::shared();
    // The options belong to a shared object, so they are set back to their defaults before the
    // next screen is asked for.
    utility.setCheckoutOptions({});
    EXPECT_EQ(utility.getNextViewController()->className(), "OSTCheckOutConfirmationViewController");

    utility.setCheckoutOptions({});
    utility.checkoutOptions().requestedLuggageAssistance = true;
    // Asking for the next screen is more than a query: handing out the luggage screen also marks
    // it as displayed, and that mark decides the second call below. Code that calls this just to
    // look ahead would use up the luggage step.
    auto first = utility.getNextViewController();
    EXPECT_EQ(first->className(), "OSTLuggageAssistanceTableViewController");
    EXPECT_TRUE(utility.checkoutOptions().displayedLuggageAssistance);
    // A second successful attempt within the same options goes straight to the confirmation.
    EXPECT_EQ(utility.getNextViewController()->className(), "OSTCheckOutConfirmationViewController");
}

}  // namespace
}  // namespace ost::test
