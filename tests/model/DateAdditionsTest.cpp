#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/OSTDateAdditions.h"
#include "support/TestContext.h"

namespace ost {
namespace {

// Instants in New York, fixed independently of the code under test.
constexpr double march1At1500 = 1425240000;       // 2015-03-01 15:00 EST
constexpr double march5Midnight = 1425531600;     // 2015-03-05 00:00 EST, a Thursday
constexpr double march8Midnight = 1425790800;     // 2015-03-08 00:00 EST, a 23-hour day
constexpr double march9Midnight = 1425873600;     // 2015-03-09 00:00 EDT
constexpr double november1Midnight = 1446350400;  // 2015-11-01 00:00 EDT, a 25-hour day
constexpr double november2Midnight = 1446440400;  // 2015-11-02 00:00 EST

// Adds plain seconds to midnight, which is right because the clocks do not change on 5 March. The
// result is a fixed instant: if a test switches the device to another zone, it still means this
// time in New York.
Date march5At(int hour, int minute, int second = 0) {
    return Date::fromSeconds(march5Midnight + hour * 3600 + minute * 60 + second);
}

class DateAdditionsTest : public ::testing::Test {
  protected:
    test::TestContext context;  // America/New_York, en_US, now 2015-03-05 11:00 EST
};

TEST_F(DateAdditionsTest, DateTimeTextWithLiteralZIsLocalTime) {
    EXPECT_EQ(ost_fromStringToDateTimeTransformer("2015-03-01T15:00:00Z"), Date::fromSeconds(march1At1500));

    context.context().deviceSettings().setTimeZoneId("Europe/Berlin");
    // The same text now means 15:00 in Berlin, which is 14:00 UTC and six hours before 15:00 in
    // New York. Changing the zone between two calls also shows that it is read on each call and
    // not remembered.
    EXPECT_EQ(ost_fromStringToDateTimeTransformer("2015-03-01T15:00:00Z"), Date::fromSeconds(1425218400));
}

TEST_F(DateAdditionsTest, DateTimeTextOfAnotherFormGivesNoDate) {
    // The whole text must fit the one form and name a real time: a missing Z, a numeric offset,
    // trailing text, 30 February and hour 25 are all refused, not adjusted.
    for (const char* text :
         {"", "2015-03-01", "2015-03-01 15:00:00", "2015-03-01T15:00:00", "2015-03-01T15:00:00+01:00",
          "2015-03-01T15:00:00Zextra", "2015-02-30T15:00:00Z", "2015-03-01T25:00:00Z", "yesterday"}) {
        EXPECT_EQ(ost_fromStringToDateTimeTransformer(text), std::nullopt) << text;
    }
}

TEST_F(DateAdditionsTest, DateTimeTextInTheSkippedHourStillGivesADate) {
    // 02:30 does not exist in New York on 8 March 2015; the clock time moves forward by the change.
    auto date = ost_fromStringToDateTimeTransformer("2015-03-08T02:30:00Z");
    ASSERT_TRUE(date.has_value());
    // Two and a half hours after midnight would be 02:30 EST, which the clock shows as 03:30 EDT.
    EXPECT_EQ(*date, Date::fromSeconds(march8Midnight + 2.5 * 3600));
}

TEST_F(DateAdditionsTest, CalendarDateTextIsMidnightOfThatDay) {
    EXPECT_EQ(ost_fromStringToDateTransformer("2015-03-05"), Date::fromSeconds(march5Midnight));
    // This midnight is already in daylight time, so the offset has to be that of the parsed day
    // and not of today.
    EXPECT_EQ(ost_dateFromStringInLocalTime("2015-03-09"), Date::fromSeconds(march9Midnight));
    // Pieces beyond the third and text after the digits are ignored.
    EXPECT_EQ(ost_fromStringToDateTransformer("2015-03-05T10:00:00Z"), Date::fromSeconds(march5Midnight));
    EXPECT_EQ(ost_fromStringToDateTransformer("2015-03-05-99"), Date::fromSeconds(march5Midnight));
    // Fewer than three pieces give no date; a missing day is not taken as the first.
    EXPECT_EQ(ost_fromStringToDateTransformer("2015-03"), std::nullopt);
    EXPECT_EQ(ost_fromStringToDateTransformer(""), std::nullopt);
}

TEST_F(DateAdditionsTest, PrintsWithTheDevicePatterns) {
    Date date = march5At(15, 5);
    EXPECT_EQ(ost_dayString(date), "Thursday");
    EXPECT_EQ(ost_monthDayYearString(date), "MAR 05, 2015");
    EXPECT_EQ(ost_dayOfWeekMonthDayYearString(date), "Thu, Mar 05, 2015");
    EXPECT_EQ(ost_fullDayOfWeekMonthDayYearString(date), "Thursday, Mar 05, 2015");
    EXPECT_EQ(ost_shortTimeDescription(date), "3:05 pm");
    // Noon and midnight are the edges of a 12-hour clock: both are written as 12, and only the day
    // period tells them apart.
    EXPECT_EQ(ost_shortTimeDescription(march5At(12, 0)), "12:00 pm");
    EXPECT_EQ(ost_shortTimeDescription(march5At(0, 0)), "12:00 am");
    // 03:00 UTC on 6 March is still 5 March in New York.
    EXPECT_EQ(ost_monthDayYearString(march5At(22, 0)), "MAR 05, 2015");
}

// A time the guest reads is never wrapped between its figures and its day period; the one sent to
// the hotel keeps a plain space.
TEST_F(DateAdditionsTest, ShownTimesKeepTheirDayPeriodOnTheirLine) {
    struct Case {
        const char* locale;
        const char* sent;
        const char* shown;
    };
    for (const Case& c :
         {Case{"en_US", "3:05 pm", "3:05\u00A0pm"}, Case{"ar_AE", "3:05 \u0645", "3:05\u00A0\u0645"}}) {
        context.context().deviceSettings().setLocaleId(c.locale);
        EXPECT_EQ(ost_shortTimeDescription(march5At(15, 5)), c.sent) << c.locale;
        EXPECT_EQ(ost_shortTimeDisplayString(march5At(15, 5)), c.shown) << c.locale;
    }
}

TEST_F(DateAdditionsTest, PrintsInTheDeviceLocale) {
    context.context().deviceSettings().setLocaleId("fr_FR");
    EXPECT_EQ(ost_dayString(march5At(15, 5)), "jeudi");
    EXPECT_EQ(ost_monthDayYearString(march5At(15, 5)), "5 MARS 2015");
}

TEST_F(DateAdditionsTest, TodayIsLocalMidnight) {
    EXPECT_EQ(ost_todayInLocalTime(), Date::fromSeconds(march5Midnight));
    // 23:30 in New York is already the next day in UTC.
    context.clock().set(march5At(23, 30));
    EXPECT_EQ(ost_todayInLocalTime(), Date::fromSeconds(march5Midnight));
    // One second before 9 March begins it is still 8 March, so today starts 82,799 seconds
    // earlier, at the midnight of the short day.
    context.clock().set(Date::fromSeconds(march9Midnight - 1));
    EXPECT_EQ(ost_todayInLocalTime(), Date::fromSeconds(march8Midnight));
}

TEST_F(DateAdditionsTest, SettingTheClockTimeDropsSeconds) {
    // The day comes from the given date and the clock time from the arguments, so 09:10:42 becomes
    // 16:30:00 with nothing left of the 42 seconds.
    EXPECT_EQ(ost_dateBySettingHour(16, 30, march5At(9, 10, 42)), march5At(16, 30));
    // With no date given, the day is taken from the context's clock, which stands at 5 March.
    EXPECT_EQ(ost_dateWithHour(7, 0), march5At(7, 0));
    // The hour is on the day's own clock: noon of the 23-hour day is 11 hours after its midnight.
    EXPECT_EQ(ost_dateBySettingHour(12, 0, Date::fromSeconds(march8Midnight)), Date::fromSeconds(1425830400));
}

TEST_F(DateAdditionsTest, AddsAndCountsMinutes) {
    EXPECT_EQ(ost_dateByAddingMinutes(90, march5At(11, 0)), march5At(12, 30));
    EXPECT_EQ(ost_dateByAddingMinutes(-15, march5At(11, 0)), march5At(10, 45));
    EXPECT_EQ(ost_minuteDifferenceToDate(march5At(11, 0), march5At(12, 30)), 90);
    EXPECT_EQ(ost_minuteDifferenceToDate(march5At(12, 30), march5At(11, 0)), -90);
    // Part minutes are cut off toward zero in both directions: 119 seconds count as 1, and minus
    // 119 as -1, not -2.
    EXPECT_EQ(ost_minuteDifferenceToDate(march5At(11, 0), march5At(11, 1, 59)), 1);
    EXPECT_EQ(ost_minuteDifferenceToDate(march5At(11, 1, 59), march5At(11, 0)), -1);
    // Across the change the difference is elapsed time: 23 hours.
    EXPECT_EQ(
        ost_minuteDifferenceToDate(Date::fromSeconds(march8Midnight), Date::fromSeconds(march9Midnight)),
        23 * 60);
}

TEST_F(DateAdditionsTest, ReadsLocalComponents) {
    // Chosen so that reading the parts in UTC would give another day and hour, 6 March and 3
    // o'clock.
    Date date = march5At(22, 45);  // 03:45 UTC on 6 March
    EXPECT_EQ(ost_getYear(date), 2015);
    EXPECT_EQ(ost_getMonth(date), 3);
    EXPECT_EQ(ost_getDay(date), 5);
    EXPECT_EQ(ost_getHour(date), 22);
    EXPECT_EQ(ost_getMinutes(date), 45);
}

TEST_F(DateAdditionsTest, ComparisonsIncludeTheirEnds) {
    Date begin = march5At(10, 0);
    Date end = march5At(11, 0);
    EXPECT_TRUE(ost_isInRangeOfBeginDate(begin, begin, end));
    EXPECT_TRUE(ost_isInRangeOfBeginDate(end, begin, end));
    // One second outside either end is enough to be out of range, so the comparison is not rounded
    // to minutes.
    EXPECT_FALSE(ost_isInRangeOfBeginDate(march5At(9, 59, 59), begin, end));
    EXPECT_FALSE(ost_isInRangeOfBeginDate(march5At(11, 0, 1), begin, end));
    EXPECT_TRUE(ost_isLessThanOrEqualToDate(begin, begin));
    EXPECT_FALSE(ost_isLessThanOrEqualToDate(end, begin));
    EXPECT_TRUE(ost_isGreaterThanOrEqualToDate(begin, begin));
    EXPECT_FALSE(ost_isGreaterThanOrEqualToDate(begin, end));
}

TEST_F(DateAdditionsTest, WithinOneDayBeforeIsAPlainDifferenceOfSeconds) {
    struct Case {
        double date;
        double later;
        bool within;
    };
    // The rule is 0 <= later - date <= 86400. Equal instants and exactly 24 hours pass, while one
    // second more or a later date that lies before the first fails. Because only seconds count,
    // midnight to midnight passes on the 23-hour day and fails on the 25-hour one.
    const std::vector<Case> cases{
        {march5Midnight, march5Midnight, true},          {march5Midnight, march5Midnight + 86400, true},
        {march5Midnight, march5Midnight + 86401, false}, {march5Midnight, march5Midnight - 1, false},
        {march8Midnight, march9Midnight, true},         // 82 800 seconds: the short day
        {november1Midnight, november2Midnight, false},  // 90 000 seconds: the long day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ost_isDate(Date::fromSeconds(c.date), Date::fromSeconds(c.later)), c.within)
            << c.date << " " << c.later;
    }
}

TEST_F(DateAdditionsTest, TimesBetweenIncludeTheEndOnlyOnAStep) {
    EXPECT_EQ(ost_timesBetweenStartTime(march5At(11, 0), march5At(12, 0), 30),
              (std::vector<Date>{march5At(11, 0), march5At(11, 30), march5At(12, 0)}));
    // The step after 11:30 is 12:00, past the end at 11:59, so the list stops there and the end
    // itself is not added.
    EXPECT_EQ(ost_timesBetweenStartTime(march5At(11, 0), march5At(11, 59), 30),
              (std::vector<Date>{march5At(11, 0), march5At(11, 30)}));
    EXPECT_EQ(ost_timesBetweenStartTime(march5At(11, 0), march5At(11, 0), 30),
              (std::vector<Date>{march5At(11, 0)}));
    // An end before the start gives an empty list, whereas an equal start and end give that one
    // time.
    EXPECT_TRUE(ost_timesBetweenStartTime(march5At(12, 0), march5At(11, 0), 30).empty());
    // A step of zero would never move on from the start, so it must give an empty list.
    EXPECT_TRUE(ost_timesBetweenStartTime(march5At(11, 0), march5At(12, 0), 0).empty());
}

TEST_F(DateAdditionsTest, NextAvailableTimeMovesToTheNextStep) {
    struct Case {
        Date date;
        int increment;
        Date expected;
    };
    // The result is strictly later than the input: 10:15 by 15 gives 10:30, not 10:15. Seconds are
    // dropped on the way, so 10:07:30 gives 10:15:00, and a step past the end of the day, as from
    // 23:55, lands on the next midnight.
    const std::vector<Case> cases{
        {march5At(10, 7, 30), 15, march5At(10, 15)},
        {march5At(10, 15), 15, march5At(10, 30)},
        {march5At(10, 50), 15, march5At(11, 0)},
        {march5At(10, 0), 60, march5At(11, 0)},
        {march5At(10, 29), 30, march5At(10, 30)},
        {march5At(23, 55), 15, Date::fromSeconds(march5Midnight + 86400)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ost_nextAvailableTimeForDate(c.date, c.increment), c.expected)
            << ost_shortTimeDescription(c.date) << " by " << c.increment;
    }
}

TEST_F(DateAdditionsTest, RoundingUpKeepsATimeOnAStep) {
    struct Case {
        Date date;
        Date expected;
    };
    // Unlike the next available time, a time already on a step stays put: 11:00:00 remains 11:00.
    // A single second beyond it is enough to move to 11:15, so seconds must count before rounding.
    for (const Case& c : {Case{march5At(11, 0), march5At(11, 0)}, Case{march5At(11, 0, 1), march5At(11, 15)},
                          Case{march5At(11, 5), march5At(11, 15)},
                          Case{march5At(23, 50), Date::fromSeconds(march5Midnight + 86400)}}) {
        EXPECT_EQ(ost_roundedUpToIncrement(c.date, 15), c.expected) << ost_shortTimeDescription(c.date);
    }
}

TEST_F(DateAdditionsTest, LocalDateTimeCarriesTheZonesOffsetOfThatDay) {
    struct Case {
        const char* zone;
        const char* locale;
        Date date;
        const char* expected;
    };
    // One instant is written in several zones: 10:45 in New York is 15:45 UTC, and adding 5:45 for
    // Kathmandu gives 21:30. The case on 9 March has -04:00 where 5 March has -05:00, so the
    // offset must come from the date being written and not from the clock's current day.
    for (const Case& c : {
             Case{"America/New_York", "en_US", march5At(10, 45), "2015-03-05T10:45:00-05:00"},
             Case{"America/New_York", "en_US", Date::fromSeconds(march9Midnight),
                  "2015-03-09T00:00:00-04:00"},
             Case{"UTC", "en_US", march5At(10, 45), "2015-03-05T15:45:00+00:00"},
             Case{"Asia/Kathmandu", "en_US", march5At(10, 45), "2015-03-05T21:30:00+05:45"},
             // Machine digits whatever the device's language.
             Case{"Asia/Kolkata", "ar_EG", march5At(10, 45), "2015-03-05T21:15:00+05:30"},
         }) {
        context.context().deviceSettings().setTimeZoneId(c.zone);
        context.context().deviceSettings().setLocaleId(c.locale);
        EXPECT_EQ(ost_localDateTimeWithOffsetString(c.date), c.expected) << c.zone;
    }
}

}  // namespace
}  // namespace ost
