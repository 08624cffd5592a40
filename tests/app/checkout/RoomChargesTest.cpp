/*
 * Tests the room charges from the My Stay row to the total, and the cent arithmetic underneath.
 * The screen tests open a stored stay, choose which service answers the folio request and compare
 * the rendered text; the arithmetic tests call the folio functions directly with JSON built in
 * place. Order matters in the screen tests: My Stay is shown first, then the service may be
 * replaced, and then the row is selected, which starts the fetch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/checkout/CheckOutTestSupport.h"
#include "checkout/OSTFolioAmounts.h"
#include "checkout/OSTRoomChargesTableViewController.h"
#include "model/OSTStringAdditions.h"
#include "stay/OSTMyStayOptionsViewController.h"
#include "support/TestHttpServer.h"

namespace ost::test {
namespace {

class RoomChargesTest : public CheckOutScreenTest {
  protected:
    // Gives null when another screen or an alert is in front, so callers check the result before
    // using it. The pointer does not own the screen and is good while that screen stays up.
    OSTRoomChargesTableViewController* openRoomCharges() {
        showMyStay(kCopperlineInHouseConfirmation);
        act(UiEvent::selectRow("collectionView", {0, OSTMyStayOptionsViewController::kRoomChargesCell}));
        waitForService();
        return front<OSTRoomChargesTableViewController>();
    }
};

TEST_F(RoomChargesTest, FolioIsShownByDayWithItsExactTotal) {
    auto* charges = openRoomCharges();
    ASSERT_NE(charges, nullptr);
    // 2 x (189.00 + 24.57) + 46.80 + 18.00 - 15.00 + 7.25
    EXPECT_EQ(charges->totalCost(), 48419);
    std::string text = screenText();
    // A credit is written with the sign after the currency mark, "$-15.00", and lowers the total.
    for (const char* shown :
         {"\"Tuesday, Mar 03, 2015\"", "\"Wednesday, Mar 04, 2015\"", "\"Thursday, Mar 05, 2015\"",
          "\"Room Tax\" | \"$24.57\"", "\"Veyra Member Credit\" | \"$-15.00\"",
          "\"Current Charges\" | \"$484.19\"", "\"Done\""}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    // This is the Done button. The three days come first, so the closing section is number 3;
    // without loaded days, as in the test below, the button is in section 0.
    act(UiEvent::tap("button", IndexPath{3, 1}));
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
}

TEST_F(RoomChargesTest, FolioThatCannotBeFetchedNeverReadsAsNothingOwed) {
    showMyStay(kCopperlineInHouseConfirmation);
    // Replaced after My Stay is up, so that the folio request is what fails and not the way to it.
    useUnreachableService();
    act(UiEvent::selectRow("collectionView", {0, OSTMyStayOptionsViewController::kRoomChargesCell}));
    waitForService();
    auto* charges = front<OSTRoomChargesTableViewController>();
    ASSERT_NE(charges, nullptr);
    EXPECT_TRUE(charges->failedToLoad());
    std::string text = screenText();
    // A zero here would tell the guest that nothing is owed when the amount is simply unknown.
    EXPECT_EQ(text.find("$0.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Your charges could not be loaded."), std::string::npos) << text;
    auto lines = log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Error: Could not fetch room charges. Details: ") != std::string::npos;
    }));

    // The retry happens on the same screen object, which is why the earlier pointer can still be
    // asked for its state and total afterwards.
    useSampleService();
    act(UiEvent::tap("button", IndexPath{0, 1}));  // Try Again
    waitForService();
    EXPECT_FALSE(charges->failedToLoad());
    EXPECT_EQ(charges->totalCost(), 48419);
}

// Odd content is no failed load: each of these folios arrives with status 200, and the screen
// shows what can be read. An unreadable date stands as the text that was sent, with its charges
// still counted, and a day without charges keeps its heading. Charges that are no list bring up
// the incomplete notice.
TEST_F(RoomChargesTest, ScantOrOddFoliosReadAsTheyAre) {
    struct Case {
        const char* name;
        const char* folio;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const std::string incomplete = "Incomplete: some charges could not be read";
    for (const Case& c : {
             Case{"empty folio", "[]", {"\"Current Charges\" | \"$0.00\""}, {incomplete, "2015"}},
             Case{"a day without charges",
                  R"([{"date":"2015-03-04","charges":[]},
                      {"date":"2015-03-05","charges":[{"description":"Room","amount":100}]}])",
                  {"\"Wednesday, Mar 04, 2015\"", "\"Thursday, Mar 05, 2015\"",
                   "\"Current Charges\" | \"$100.00\""},
                  {incomplete}},
             Case{"an unreadable date",
                  R"([{"date":"03/05","charges":[{"description":"Room","amount":100}]}])",
                  {"\"03/05\"", "\"Room\" | \"$100.00\"", "\"Current Charges\" | \"$100.00\""},
                  {incomplete}},
             Case{"a day whose charges are not a list",
                  R"([{"date":"2015-03-05","charges":"none"}])",
                  {incomplete},
                  {}},
         }) {
        // Adds the case name to any failure in this round of the loop, including those raised
        // inside the helpers.
        SCOPED_TRACE(c.name);
        showMyStay(kCopperlineInHouseConfirmation);
        useScriptedServer().on("GET", "/v1/stays/5512003/folio", TestHttpServer::Response{200, c.folio});
        act(UiEvent::selectRow("collectionView", {0, OSTMyStayOptionsViewController::kRoomChargesCell}));
        waitForService();
        auto* charges = front<OSTRoomChargesTableViewController>();
        ASSERT_NE(charges, nullptr);
        EXPECT_FALSE(charges->failedToLoad());
        // Only the charges screen: My Stay behind it shows the stay's own dates.
        std::string text = screenText();
        // Cuts away everything before the presented screen. If nothing was presented the whole
        // text goes, so the expected texts are missed instead of being found on the screen behind.
        text.erase(0, std::min(text.find("\npresented"), text.size()));
        for (const auto& expected : c.shown) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        }
        for (const auto& unexpected : c.notShown) {
            EXPECT_EQ(text.find(unexpected), std::string::npos) << unexpected << "\n" << text;
        }
        // Closes the whole navigation stack if the screen is in one, otherwise the screen itself,
        // so that the next round does not open on top of this one.
        ViewController* stack = charges->navigationController();
        (stack != nullptr ? stack : static_cast<ViewController*>(charges))->dismiss(false);
        drain();
        useSampleService();
    }
}

// Calls the service directly, since the member's own screens offer no way to this stay. The
// success handler fails the test if a folio is served after all.
TEST_F(RoomChargesTest, AnotherGuestsFolioIsRefused) {
    bool failed = false;
    OSTReservation other;
    other.reservationNameId = "6630001";  // the demo guest's stay, not the member's
    OSTWebService::shared().fetchRoomChargesForReservation(
        other, [&](nlohmann::json) { ADD_FAILURE() << "another guest's folio was served"; },
        [&](const OSTServiceError& error, bool) {
            EXPECT_EQ(error.statusCode, 403);
            failed = true;
        });
    // The handlers hold references to locals of this test, so the test has to stay here until the
    // refusal has arrived.
    runUntil([&] { return failed; });
}

// 10,000 charges of 0.10 make 100,000 cents, and the refund of 0.07 leaves 99,993. That comes out
// exactly when each amount is turned into cents before adding. The second day has no charges and
// changes nothing.
TEST(FolioAmountsTest, ManySmallChargesAddUpToTheCent) {
    nlohmann::json charges = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i) {
        charges.push_back({{"description", "Minibar"}, {"amount", 0.1}});
    }
    charges.push_back({{"description", "Refund"}, {"amount", -0.07}});
    nlohmann::json folio = {{{"date", "2015-03-05"}, {"charges", charges}},
                            {{"date", "2015-03-06"}, {"charges", nlohmann::json::array()}}};
    EXPECT_EQ(OSTFolioAmounts::totalCentsOfFolio(folio), 99993);

    float drifting = 0;  // what adding the amounts in single precision gives
    for (int i = 0; i < 10000; ++i) {
        drifting += 0.1F;
    }
    // Shows that the case can tell the two methods apart: the single-precision sum misses 1000.00
    // by at least a cent, even after rounding.
    EXPECT_NE(static_cast<long>(std::lround(drifting * 100)), 100000L);
}

TEST(FolioAmountsTest, AmountsAreReadAsTheyAreWrittenAndRoundedHalfAwayFromZero) {
    struct Case {
        nlohmann::json amount;
        std::optional<int64_t> cents;
    };
    // Halves round away from zero, so 0.125 gives 13 and -0.125 gives -13. The number 1.005 is
    // stored slightly below its written value and times 100 would round to 100, yet 101 is
    // expected, as for the text "1.005". Spaces around a text and a missing leading zero are
    // accepted; exponents, a second dot, booleans and null are no amounts.
    const std::vector<Case> cases = {
        {12.5, 1250},          {"12.50", 1250},       {7, 700},
        {-15, -1500},          {"-15.00", -1500},     {0.125, 13},
        {-0.125, -13},         {"1.005", 101},        {1.005, 101},
        {"0.124", 12},         {" 3.2 ", 320},        {".5", 50},
        {"abc", std::nullopt}, {"", std::nullopt},    {nullptr, std::nullopt},
        {true, std::nullopt},  {"1e3", std::nullopt}, {"12.3.4", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OSTFolioAmounts::centsForAmount(c.amount), c.cents) << c.amount.dump();
    }
}

TEST(FolioAmountsTest, PricesInCentsReadAsTheFloatingPriceDoes) {
    // Prices are formatted under a context, and a plain TEST has no fixture to provide one.
    TestContext context;
    for (int64_t cents : {0L, 5L, 1250L, -1500L, 48419L}) {
        EXPECT_EQ(ost_displayPriceWithCents(cents),
                  ost_displayPriceWithAmount(static_cast<float>(cents) / 100.0F))
            << cents;
    }
    // Compared with a fixed text and not with the float version: near this value floats are 0.125
    // apart, so .89 cannot be held there.
    EXPECT_EQ(ost_displayPriceWithCents(123456789), "$1234567.89");
}

}  // namespace
}  // namespace ost::test
