// Numbers no sender could mean are shown as absent, and a folio total never silently leaves out the
// charges it could not read.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "app/support/AppTest.h"
#include "checkout/OSTFolioAmounts.h"
#include "checkout/OSTRoomChargesTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTReservation.h"
#include "reservations/OSTReservationDetailsOverviewTableViewCell.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

using Json = nlohmann::json;

// The two ends of the signed range, where multiplying by 100 or changing the sign would overflow.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();

// Three counts as they might arrive, each possibly absent, and the text the cell should show for
// each. An empty text means the count is treated as absent.
struct CountsCase {
    const char* name;
    std::optional<int64_t> nights, guests, rooms;
    std::string nightsText, guestsText, roomsText;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CountsCase& c, std::ostream* os) {
    *os << c.name;
}

class ReservationCountsTest : public ::testing::TestWithParam<CountsCase> {};

TEST_P(ReservationCountsTest, ImplausibleCountsAreShownAsAbsent) {
    const CountsCase& c = GetParam();
    OSTReservation reservation;
    reservation.nightsCount = c.nights;
    reservation.guestsCount = c.guests;
    reservation.roomsCount = c.rooms;

    // The cell is filled directly, with no window or service, so the test covers just the step
    // from count to text.
    OSTReservationDetailsOverviewTableViewCell cell;
    cell.configureWithReservation(reservation);

    EXPECT_EQ(cell.nightsText, c.nightsText);
    EXPECT_EQ(cell.guestsText, c.guestsText);
    EXPECT_EQ(cell.roomsText, c.roomsText);
}

// Nights are shown from 0 to 999, guests and rooms from 0 to 99; one past the upper bound or below
// zero leaves the text empty. Zero is a real count and shows as "0", unlike an absent one. The
// last argument turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, ReservationCountsTest,
    ::testing::Values(CountsCase{"Ordinary", 2, 3, 1, "2", "3", "1"},
                      CountsCase{"Absent", std::nullopt, std::nullopt, std::nullopt, "", "", ""},
                      CountsCase{"ZeroIsACount", 0, 0, 0, "0", "0", "0"},
                      CountsCase{"Negative", -5, -1, -2, "", "", ""},
                      CountsCase{"LargestInteger", kLargest, kLargest, kLargest, "", "", ""},
                      CountsCase{"SmallestInteger", kSmallest, kSmallest, kSmallest, "", "", ""},
                      CountsCase{"AtTheBounds", 999, 99, 99, "999", "99", "99"},
                      CountsCase{"PastTheBounds", 1000, 100, 100, "", "", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Amounts are whole currency units turned into cents, so a value that does not fit after
// multiplying by 100 has to come back as no amount, not as a wrapped number.
TEST(FolioAmountsBounds, ExtremeIntegersAreUnreadableNotWrapped) {
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(kSmallest)), std::nullopt);
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(kLargest)), std::nullopt);
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(std::numeric_limits<uint64_t>::max())), std::nullopt);
    // One more than INT64_MAX, the first unsigned value that a cast to the signed type could not
    // keep.
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(uint64_t{9223372036854775808ULL})), std::nullopt);
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(uint64_t{42})), 4200);
    // A large amount that still fits is read exactly, to the last digit and with its sign.
    EXPECT_EQ(OSTFolioAmounts::centsForAmount(Json(int64_t{-999'999'999'999'999})), -99'999'999'999'999'900);
}

// Takes any JSON value as the amount, so that cases can pass numbers, texts and integers at the
// edge of the range.
Json charge(Json amount) {
    return {{"description", "Minibar"}, {"amount", std::move(amount)}};
}

Json day(Json charges) {
    return {{"date", "2015-03-05"}, {"charges", std::move(charges)}};
}

// One folio with its expected sum, the number of lines that could not be read and the total as the
// screen writes it. The same table feeds the calculation test and the screen test, so a new row
// has to hold for both.
struct FolioCase {
    const char* name;
    Json folio;
    int64_t cents;
    int unreadable;
    const char* totalShown;
};

void PrintTo(const FolioCase& c, std::ostream* os) {
    *os << c.name;
}

// A line that cannot be read adds nothing to the sum and one to the count: 12.5 and "call us" give
// 1250 cents and 1 unreadable. A day whose charges are no list counts as one line, since the
// number of charges behind it is unknown. A day with an empty list is complete and owes nothing.
const FolioCase folioCases[] = {
    {"AllReadable", Json::array({day(Json::array({charge(12.5), charge("7.25")}))}), 1975, 0, "$19.75"},
    {"TextThatIsNoAmount", Json::array({day(Json::array({charge(12.5), charge("call us")}))}), 1250, 1,
     "$12.50"},
    {"AmountMissing", Json::array({day(Json::array({charge(12.5), Json{{"description", "Spa"}}}))}), 1250, 1,
     "$12.50"},
    {"ChargeThatIsNoObject", Json::array({day(Json::array({charge(3), Json("Spa 40.00")}))}), 300, 1,
     "$3.00"},
    {"DayWithoutAList",
     Json::array({day(Json::array({charge(3)})), Json{{"date", "2015-03-06"}, {"charges", "many"}}}), 300, 1,
     "$3.00"},
    {"SmallestInteger", Json::array({day(Json::array({charge(5), charge(kSmallest)}))}), 500, 1, "$5.00"},
    {"PastTheSignedRange",
     Json::array({day(Json::array({charge(5), charge(std::numeric_limits<uint64_t>::max())}))}), 500, 1,
     "$5.00"},
    {"EmptyListIsNothingOwed", Json::array({day(Json::array())}), 0, 0, "$0.00"},
};

class FolioTotalTest : public ::testing::TestWithParam<FolioCase> {};

TEST_P(FolioTotalTest, CountsWhatItCouldNotRead) {
    const FolioCase& c = GetParam();
    OSTFolioAmounts::Total total = OSTFolioAmounts::totalOfFolio(c.folio);
    EXPECT_EQ(total.cents, c.cents);
    EXPECT_EQ(total.unreadableLines, c.unreadable);
    // The total counts as complete exactly when no line was left out.
    EXPECT_EQ(total.isComplete(), c.unreadable == 0);
}

// Each day adds 99,999,999,999,999,900 cents. After 92 days the sum is about 9.20e18, and one more
// would bring it to about 9.30e18, past the signed limit of about 9.22e18. So 8 of the 100 charges
// stay out and are counted.
TEST(FolioAmountsBounds, ASumPastWhatCanBeCountedLeavesTheLastChargeOutAndSaysSo) {
    Json large = charge(int64_t{999'999'999'999'999});
    Json folio = Json::array();
    for (int i = 0; i < 100; ++i) {
        folio.push_back(day(Json::array({large})));
    }
    OSTFolioAmounts::Total total = OSTFolioAmounts::totalOfFolio(folio);
    // 92 of these fit below INT64_MAX cents; the rest are left out and counted.
    EXPECT_EQ(total.cents, 92 * int64_t{99'999'999'999'999'900});
    EXPECT_EQ(total.unreadableLines, 8);
}

INSTANTIATE_TEST_SUITE_P(Folios, FolioTotalTest, ::testing::ValuesIn(folioCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The room charges screen over a folio from a server on loopback: the total says when it is short.
class RoomChargesTotalTest : public AppTest, public ::testing::WithParamInterface<FolioCase> {};

TEST_P(RoomChargesTotalTest, TheTotalSaysWhenChargesAreLeftOut) {
    const FolioCase& c = GetParam();
    // The folio is sent as JSON text, so the extreme integers also pass through writing and
    // parsing. The path has to carry the same id that the stay is given below.
    useScriptedServer().on("GET", "/v1/stays/name-7/folio", TestHttpServer::Response{200, c.folio.dump()});
    OSTReservation stay;
    stay.reservationNameId = "name-7";
    // The screen is built without a stay as argument, so the current reservation is set before it
    // is created.
    OSTAppStateManager::shared().setCurrentReservation(stay);
    Window::shared().setRootViewController(std::make_unique<OSTRoomChargesTableViewController>());
    Window::shared().makeKeyAndVisible();
    // Lets the work queued by showing the screen run before the wait starts. The wait ends when no
    // HUD is displayed, which is also the case before one has appeared.
    mainQueue().drain();
    runUntil([] { return !OSTProgressHUD::isDisplayed(); });

    std::string text = renderUiStateText(snapshot());
    EXPECT_NE(text.find(std::string("\"Current Charges\" | \"") + c.totalShown + "\""), std::string::npos)
        << text;
    bool saysIncomplete = text.find("Incomplete: some charges could not be read") != std::string::npos;
    // Checks both directions: the notice has to appear when a charge was left out and must be
    // absent when the total is complete.
    EXPECT_EQ(saysIncomplete, c.unreadable > 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Folios, RoomChargesTotalTest, ::testing::ValuesIn(folioCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ost::test
