/*
 * Checks values that records work out from their own fields: a phone number with a fallback,
 * display texts for times and addresses, and two answers about an item's purchase type and
 * quantity. The phone number is the one with a side effect, since asking a changeable record
 * stores the fallback, while a constant record only reports it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/OSTItem.h"
#include "model/OSTProperty.h"

namespace ost {
namespace {

TEST(RecordDerivedValuesTest, PhoneNumberFallsBackToTheRegionalNumberAndKeepsIt) {
    OSTProperty property;
    property.regionalPhoneNumber = "800-555-0199";
    // std::as_const selects the const overload; a plain call on this changeable object would pick
    // the one that stores.
    EXPECT_EQ(std::as_const(property).phoneNumberOrRegional(), "800-555-0199");
    EXPECT_FALSE(property.phoneNumber.has_value());  // reading a constant record stores nothing

    // This call copies the regional number into phoneNumber, so the later change to the regional
    // number no longer shows.
    EXPECT_EQ(property.phoneNumberOrRegional(), "800-555-0199");
    property.regionalPhoneNumber = "800-555-0000";
    EXPECT_EQ(property.phoneNumberOrRegional(), "800-555-0199");
    EXPECT_EQ(property.phoneNumber, "800-555-0199");

    OSTProperty both;
    both.phoneNumber = "212-555-0100";
    both.regionalPhoneNumber = "800-555-0199";
    EXPECT_EQ(both.phoneNumberOrRegional(), "212-555-0100");
    EXPECT_EQ(std::as_const(both).phoneNumberOrRegional(), "212-555-0100");
    EXPECT_FALSE(OSTProperty{}.phoneNumberOrRegional().has_value());
}

TEST(RecordDerivedValuesTest, TimeTextsLoseCaseAndOneLeadingZeroAndKeepTheirDayPeriodOnTheirLine) {
    // The space turns into a no-break space, U+00A0. Only one zero is dropped, so "00:30 AM"
    // becomes "0:30" and not ":30", and a lone "0" ends up empty.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"03:00 PM", "3:00\u00A0pm"},
        {"00:30 AM", "0:30\u00A0am"},
        {"12:00 PM", "12:00\u00A0pm"},
        {"0", ""},
        {"", ""},
        {"11:00 am", "11:00\u00A0am"},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(OSTProperty::formattedStringForTime(time), expected) << time;
    }
}

TEST(RecordDerivedValuesTest, CityStateAndZip) {
    OSTProperty property;
    property.city = "New York";
    property.state = "NY";
    property.zip = "10038";
    EXPECT_EQ(property.cityStateAndZipFormat(), "New York, NY 10038");
    // The separators stay when the zip is missing, which leaves a space at the end.
    property.zip.reset();
    EXPECT_EQ(property.cityStateAndZipFormat(), "New York, NY ");
}

TEST(RecordDerivedValuesTest, ItemPurchaseTypeAndQuantityChoice) {
    OSTItem item;
    EXPECT_FALSE(item.isBorrowOrBuy());
    EXPECT_FALSE(item.canAdjustQuantityForRequest());
    for (const char* type : {"borrow/buy", "Borrow/Buy", "BORROW/BUY"}) {
        item.purchaseType = type;
        EXPECT_TRUE(item.isBorrowOrBuy()) << type;
    }
    // Case is ignored but the whole text must match, so the trailing space in "borrow/buy " is
    // enough to fail.
    for (const char* type : {"complimentary", "borrow", "borrow/buy ", ""}) {
        item.purchaseType = type;
        EXPECT_FALSE(item.isBorrowOrBuy()) << type;
    }
    // Adjusting starts at a maximum of 2. Zero and negative values answer false, just as an unset
    // maximum does above.
    const std::vector<std::pair<int64_t, bool>> orders{{0, false}, {1, false}, {2, true}, {-3, false}};
    for (const auto& [maxOrder, adjustable] : orders) {
        item.maxOrder = maxOrder;
        EXPECT_EQ(item.canAdjustQuantityForRequest(), adjustable) << maxOrder;
    }
}

}  // namespace
}  // namespace ost
