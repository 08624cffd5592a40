/*
 * Checks the conversions between text, doubles and integers. The strict reader gives nothing
 * unless the whole text is a number, while the lenient one takes a leading number and falls back
 * to 0. The last test changes the environment and the locale, which the whole process shares, so
 * it puts them back for tests that run after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/NumberText.h"
#include "support/TemporaryFolder.h"

namespace ost {
namespace {

TEST(NumberTextTest, WholeTextMustBeANumber) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // "nan" and "inf" are refused although strtod would take them, and 1e999 is refused because it
    // overflows a double.
    for (const Case& c :
         {Case{"12", 12.0}, Case{"-74.0055", -74.0055}, Case{"1e3", 1000.0}, Case{"0.5", 0.5},
          Case{"", std::nullopt}, Case{" 12", std::nullopt}, Case{"12 ", std::nullopt},
          Case{"+12", std::nullopt}, Case{"1,5", std::nullopt}, Case{"nan", std::nullopt},
          Case{"inf", std::nullopt}, Case{"1e999", std::nullopt}, Case{"abc", std::nullopt}}) {
        EXPECT_EQ(ost_numberFromText(c.text), c.number) << '"' << c.text << '"';
    }
    // The lenient reader skips leading spaces and a plus sign and ignores the rest of the text. An
    // overflowing number gives 0, not infinity.
    EXPECT_DOUBLE_EQ(ost_leadingNumberInText("  +40.75 N"), 40.75);
    EXPECT_DOUBLE_EQ(ost_leadingNumberInText("north"), 0);
    EXPECT_DOUBLE_EQ(ost_leadingNumberInText("1e999"), 0);
}

TEST(NumberTextTest, IntegersFromDoublesStayInRange) {
    EXPECT_EQ(ost_integerFromDouble(2.9), 2);
    EXPECT_EQ(ost_integerFromDouble(-2.9), -2);
    // The range is lopsided: -2^63 is INT64_MIN itself and is accepted, while 2^63 is one past
    // INT64_MAX and must be refused before any cast.
    EXPECT_EQ(ost_integerFromDouble(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(ost_integerFromDouble(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(ost_integerFromDouble(1e100), std::nullopt);
    EXPECT_EQ(ost_integerFromDouble(-1e100), std::nullopt);
    EXPECT_EQ(ost_textFromNumber(305.0), "305");
    EXPECT_EQ(ost_textFromNumber(40.1), "40.1");
    EXPECT_EQ(ost_textFromNumber(-0.25), "-0.25");
}

// A process that runs in a locale with a decimal comma (as a desktop session may set it) still reads
// the service's numbers with their dot. The locale is built into a private folder for the test.
TEST(NumberTextTest, DecimalCommaLocaleDoesNotChangeReading) {
    test::TemporaryFolder locales("ostrel-locale");
    const std::filesystem::path& folder = locales.path();
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef can report failure over mere warnings and still write the locale, so the test is
    // skipped only when the result is missing as well.
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.UTF-8")) {
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    // glibc looks in LOCPATH when a locale is loaded, so the variable has to be set before this
    // call.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(std::strtod("40.1", nullptr), 40.0);  // the locale really is in force

    EXPECT_EQ(ost_numberFromText("40.1"), 40.1);
    EXPECT_DOUBLE_EQ(ost_leadingNumberInText("-74.0055"), -74.0055);
    EXPECT_EQ(ost_textFromNumber(40.1), "40.1");

    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
}

}  // namespace
}  // namespace ost
