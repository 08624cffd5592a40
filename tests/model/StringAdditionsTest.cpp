#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/OSTStringAdditions.h"
#include "support/TestContext.h"

namespace ost {
namespace {

TEST(StringAdditionsTest, ValidatesPresenceOfText) {
    EXPECT_FALSE(ost_validateNotEmpty(std::nullopt));
    EXPECT_FALSE(ost_validateNotEmpty(std::string()));
    EXPECT_TRUE(ost_validateNotEmpty(std::string(" ")));

    using Texts = std::vector<std::optional<std::string>>;
    EXPECT_TRUE(ost_validateAllNotEmpty(Texts{"a", "b"}));
    EXPECT_FALSE(ost_validateAllNotEmpty(Texts{"a", ""}));
    // A list with nothing to check fails, and so does one whose first value is missing, because
    // the missing value ends the list before any text was seen.
    EXPECT_FALSE(ost_validateAllNotEmpty(Texts{}));
    EXPECT_FALSE(ost_validateAllNotEmpty(Texts{std::nullopt, "a"}));
    // The first missing value ends the list; what follows it is not looked at.
    EXPECT_TRUE(ost_validateAllNotEmpty(Texts{"a", std::nullopt, ""}));
}

TEST(StringAdditionsTest, FlattensPhoneNumbers) {
    // Only digits survive, behind a single plus sign. No country code is supplied, and the
    // bracketed 0 of the +44 number stays in the result.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"(212) 555-0100", "+2125550100"},
        {"1.212.555.0100", "+12125550100"},
        {"+1 212 555 0100", "+12125550100"},
        {"+44 (0)20 7946 0958", "+4402079460958"},
        {"ext. 12a", "+12"},
        {"", "+"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ost_flatPhoneNumber(input), expected) << input;
    }
}

// English keeps "$%.2f" with the locale's decimal separator; other languages are in the table of
// LocaleFormatsTest.
TEST(StringAdditionsTest, EnglishPricesUseTheLocaleDecimalSeparator) {
    test::TestContext context;
    EXPECT_EQ(ost_displayPriceWithAmount(12.5f), "$12.50");
    EXPECT_EQ(ost_displayPriceWithAmount(0.0f), "$0.00");
    EXPECT_EQ(ost_displayPriceWithAmount(1234.567f), "$1234.57");  // no grouping
    context.context().deviceSettings().setLocaleId("en_ZA");
    EXPECT_EQ(ost_displayPriceWithAmount(12.5f), "$12,50");
    EXPECT_EQ(ost_displayPriceWithCents(-1500), "$-15,00");
}

}  // namespace
}  // namespace ost
