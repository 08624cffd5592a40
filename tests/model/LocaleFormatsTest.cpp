#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/OSTDateAdditions.h"
#include "model/OSTNumberAdditions.h"
#include "model/OSTStringAdditions.h"
#include "support/TestContext.h"

namespace ost {
namespace {

// Thursday 5 March 2015, 15:05 in New York (20:05 UTC), and the Saturday after at noon.
constexpr double march5At1505 = 1425585900;
constexpr double march7AtNoon = 1425747600;

// What a guest reads in each language, written out as its readers write it. English keeps the
// app's own patterns; the others are their locale's conventions, so a formatter that falls back on
// the English patterns, or on English separators, fails here.
struct LocaleFormatsCase {
    const char* localeId;
    const char* dayOfWeekDate;  // My Stay, the account's last update
    const char* fullDate;       // the room charges' day headers
    const char* listDate;       // the reservation list, in capitals
    const char* weekday;
    const char* time;       // kept on one line
    const char* stayDates;  // My Stay's range of nights
    const char* hotelTime;  // the hotel's "03:00 PM" in the reservation list; none: shown as stored
    const char* credit;     // -1500 cents; in Arabic a mark after "US$" keeps its sign with its letters
    const char* total;      // 123450 cents
    const char* points;     // 48250
};

void PrintTo(const LocaleFormatsCase& c, std::ostream* os) {
    *os << c.localeId;
}

class LocaleFormatsTest : public ::testing::TestWithParam<LocaleFormatsCase> {
  protected:
    void SetUp() override { context.context().deviceSettings().setLocaleId(GetParam().localeId); }
    test::TestContext context;  // America/New_York
};

TEST_P(LocaleFormatsTest, DatesReadAsTheGuestsLanguageWritesThem) {
    const auto& c = GetParam();
    Date date = Date::fromSeconds(march5At1505);
    EXPECT_EQ(ost_dayOfWeekMonthDayYearString(date), c.dayOfWeekDate);
    EXPECT_EQ(ost_fullDayOfWeekMonthDayYearString(date), c.fullDate);
    EXPECT_EQ(ost_monthDayYearString(date), c.listDate);
    EXPECT_EQ(ost_dayString(date), c.weekday);
    EXPECT_EQ(ost_stayDatesString(date, Date::fromSeconds(march7AtNoon)), c.stayDates);
}

TEST_P(LocaleFormatsTest, TimesReadAsTheGuestsLanguageWritesThem) {
    const auto& c = GetParam();
    EXPECT_EQ(ost_shortTimeDisplayString(Date::fromSeconds(march5At1505)), c.time);
    auto hotelTime = ost_timeOfDayDisplayString("03:00 PM");
    if (c.hotelTime == nullptr) {
        EXPECT_FALSE(hotelTime) << *hotelTime;
    } else {
        EXPECT_EQ(hotelTime, c.hotelTime);
    }
    // A text that names no time is never guessed at, in any language.
    EXPECT_FALSE(ost_timeOfDayDisplayString("noon"));
}

TEST_P(LocaleFormatsTest, MoneyAndPointsReadAsTheGuestsLanguageWritesThem) {
    const auto& c = GetParam();
    EXPECT_EQ(ost_displayPriceWithCents(-1500), c.credit);
    EXPECT_EQ(ost_displayPriceWithCents(123450), c.total);
    EXPECT_EQ(ost_displayCount(48250), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LocaleFormatsTest,
    ::testing::Values(
        LocaleFormatsCase{"en_US", "Thu, Mar 05, 2015", "Thursday, Mar 05, 2015", "MAR 05, 2015", "Thursday",
                          "3:05\u00A0pm", "Thu, Mar 05, 2015 \u2013 Sat, Mar 07, 2015", nullptr, "$-15.00",
                          "$1234.50", "48250"},
        LocaleFormatsCase{"de_DE", "Do., 5. März 2015", "Donnerstag, 5. März 2015", "5. MÄRZ 2015",
                          "Donnerstag", "15:05", "Do., 5. \u2013 Sa., 7. März 2015", "15:00", "-15,00\u00A0$",
                          "1.234,50\u00A0$", "48.250"},
        LocaleFormatsCase{"fr_FR", "jeu. 5 mars 2015", "jeudi 5 mars 2015", "5 MARS 2015", "jeudi", "15:05",
                          "jeu. 5\u2009\u2013\u2009sam. 7 mars 2015", "15:00", "-15,00\u00A0$US",
                          "1\u202F234,50\u00A0$US", "48\u202F250"},
        LocaleFormatsCase{"es_ES", "jue, 5 mar 2015", "jueves, 5 de marzo de 2015", "5 MAR 2015", "jueves",
                          "15:05", "jue, 5 mar\u2009\u2013\u2009sáb, 7 mar 2015", "15:00", "-15,00\u00A0US$",
                          "1234,50\u00A0US$", "48.250"},
        LocaleFormatsCase{"ja_JP", "2015年3月5日(木)", "2015年3月5日木曜日", "2015年3月5日", "木曜日",
                          "15:05", "2015年3月5日(木)～7日(土)", "15:00", "-$15.00", "$1,234.50", "48,250"},
        LocaleFormatsCase{"ar_AE", "الخميس، 5 مارس 2015", "الخميس، 5 مارس 2015", "5 مارس 2015", "الخميس",
                          "3:05\u00A0م", "الخميس، 5 – السبت، 7 مارس، 2015", "3:00\u00A0م",
                          "\u200F\u200E-15.00\u00A0US$\u200E", "\u200F1,234.50\u00A0US$\u200E", "48,250"}),
    [](const auto& test) { return std::string(test.param.localeId); });

}  // namespace
}  // namespace ost
