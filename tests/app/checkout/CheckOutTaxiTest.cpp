#include <gtest/gtest.h>

#include "app/checkout/CheckOutTestSupport.h"
#include "checkout/OSTCheckOutConfirmationViewController.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "checkout/OSTCheckOutTimeViewController.h"
#include "checkout/OSTCheckOutUtility.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "guestservices/OSTTaxiPickupTimeViewController.h"
#include "support/TestHttpServer.h"

namespace ost::test {
namespace {

// The check-out with "Transportation Options" selected: after the check-out (and the luggage step)
// the guest picks a taxi pick-up time, confirms it, and the confirmation names it.
class CheckOutTaxiTest : public CheckOutScreenTest {
  protected:
    // Checks the due-out stay out with the transportation row (and the luggage row) selected, with the
    // given time button, or now.
    void checkOutWithTransportation(const char* timeButton, bool withLuggage = false) {
        // The rows have to be selected before the time is chosen, because confirming the time
        // sends the check-out and the screens that follow depend on that selection.
        showMyStay(kSkyvaleDueOutConfirmation);
        act(UiEvent::tapBarButton("checkOutButton"));
        act(UiEvent::tap("cellSelectedButton",
                         IndexPath{0, OSTCheckOutTableViewController::kTransportationOptionsRow}));
        if (withLuggage) {
            act(UiEvent::tap("cellSelectedButton",
                             IndexPath{0, OSTCheckOutTableViewController::kLuggageAssistanceRow}));
        }
        act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kSelectTimeRow}));
        act(UiEvent::tap(timeButton));
        act(UiEvent::chooseAlertAction("Confirm"));
        // The check-out request runs behind the progress HUD. Without this wait the caller would
        // look for the luggage or taxi screen before the reply had brought it up.
        waitForService();
    }

    // Needs the taxi screen in front. The row counts from 0 in the offered times, so with a list
    // starting at 9:30 row 1 is 9:45. A failed ASSERT leaves this helper but not the test that
    // called it.
    void requestTaxiAtRow(int row, const std::string& expectedTitle) {
        act(UiEvent::pickRow("timePicker", row));
        act(UiEvent::tap("selectTimeButton"));
        auto alert = alertOnTop();
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->title, expectedTitle);
        // Checked fatally, because the next line indexes into the actions.
        ASSERT_EQ(alert->actions.size(), 2U);
        EXPECT_EQ(alert->actions[0].title, "Change Time");
        act(UiEvent::chooseAlertAction("Request"));
        waitForService();
    }

    // Uses EXPECT, since the ASSERT macros return without a value and cannot stand in a function
    // that returns a string. An alert has to be dismissed first: while one is up, front() gives
    // null and the check fails.
    std::string confirmationText() {
        EXPECT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
        return screenText();
    }
};

TEST_F(CheckOutTaxiTest, PickUpTimesStartAtTheCheckOutTimeAndTheConfirmationNamesTheTaxi) {
    checkOutWithTransportation("timeButton2");  // 9:30 am
    auto* taxi = front<OSTTaxiPickupTimeViewController>();
    ASSERT_NE(taxi, nullptr);
    ASSERT_FALSE(taxi->availableTimes().empty());
    // From 9:30 am to 11:45 pm is 14 hours and 15 minutes, or 57 quarter-hour steps, which makes
    // 58 times with both ends counted.
    EXPECT_EQ(ost_shortTimeDescription(taxi->availableTimes().front()), "9:30 am");
    EXPECT_EQ(ost_shortTimeDescription(taxi->availableTimes().back()), "11:45 pm");
    EXPECT_EQ(taxi->availableTimes().size(), 58U);  // 9:30 am to 11:45 pm every quarter hour
    // The check-out went through: there is no way back into it, only on.
    EXPECT_NE(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);

    // The alert title has a no-break space before "am", while the confirmation text below has a
    // plain one, so the two spellings cannot be swapped.
    requestTaxiAtRow(1, "Request a taxi for 9:45\u00A0am?");
    std::string text = confirmationText();
    EXPECT_NE(text.find("Your preferred checkout time is 9:30 am."), std::string::npos) << text;
    EXPECT_NE(text.find("Your taxi will pick you up at 9:45 am."), std::string::npos) << text;
    // The chosen time is also kept in the shared options, as a moment and not just as text.
    EXPECT_EQ(OSTCheckOutUtility::shared().checkoutOptions().taxiPickupTime, local("2015-03-05T09:45:00"));
}

TEST_F(CheckOutTaxiTest, TheTaxiComesAfterTheLuggageStepAndMayBeLeftOut) {
    checkOutWithTransportation("checkoutNowButton", true);
    ASSERT_NE(front<OSTLuggageAssistanceTableViewController>(), nullptr);
    // The luggage step has to be finished first; the taxi screen comes up after its request is
    // answered.
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();

    auto* taxi = front<OSTTaxiPickupTimeViewController>();
    ASSERT_NE(taxi, nullptr);
    // Checking out now at 8:10: the first pick-up is the next quarter hour.
    EXPECT_EQ(ost_shortTimeDescription(taxi->availableTimes().front()), "8:15 am");
    // No row is picked here, so the button works on the picker's initial selection. "Change Time"
    // then has to bring back the very same screen object, which the pointer comparison proves.
    act(UiEvent::tap("selectTimeButton"));
    act(UiEvent::chooseAlertAction("Change Time"));
    EXPECT_EQ(front<OSTTaxiPickupTimeViewController>(), taxi);

    // Closing skips the taxi: the confirmation still carries the luggage line but says nothing
    // about a pick-up.
    act(UiEvent::tapBarButton("closeButton"));
    std::string text = confirmationText();
    EXPECT_NE(text.find("We'll meet you at your room shortly."), std::string::npos) << text;
    EXPECT_EQ(text.find("Your taxi will pick you up"), std::string::npos) << text;
}

TEST_F(CheckOutTaxiTest, TheRequestOnTheWireAndItsRefusal) {
    checkOutWithTransportation("timeButton0");  // 8:30 am
    ASSERT_NE(front<OSTTaxiPickupTimeViewController>(), nullptr);
    // The server is replaced after the check-out has gone through, so that the sample service
    // answers the check-out and the scripted refusal meets the taxi request alone.
    TestHttpServer& server = useScriptedServer();
    server.on("POST", "/v1/properties/OSTSKV/taxi_requests",
              TestHttpServer::Response{403, R"({"error":"No stay in house or due out."})"});
    // Row 3 of a list that starts at 8:30 is 8:30 plus three quarter hours, 9:15.
    requestTaxiAtRow(3, "Request a taxi for 9:15\u00A0am?");

    auto sent = server.requestsTo("POST", "/v1/properties/OSTSKV/taxi_requests");
    ASSERT_EQ(sent.size(), 1U);
    // The pick-up time is sent as local time with its offset, -05:00 because New York is still on
    // standard time on March 5.
    EXPECT_EQ(sent[0].json(), nlohmann::ordered_json::parse(R"({"guest_name": "Liora Castellan",
        "guest_room_num": "1702", "pickup_time": "2015-03-05T09:15:00-05:00"})"));

    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to request a taxi");
    EXPECT_EQ(alert->message, "Your checkout is complete. Please see the front desk to arrange your taxi.");
    // The alert has to go before the confirmation behind it can be read as the front screen.
    act(UiEvent::chooseAlertAction("OK"));
    std::string text = confirmationText();
    EXPECT_NE(text.find("Your preferred checkout time is 8:30 am."), std::string::npos) << text;
    EXPECT_EQ(text.find("Your taxi will pick you up"), std::string::npos) << text;
    // A refused request must leave no pick-up time in the options, or the confirmation could
    // promise a taxi that nobody ordered.
    EXPECT_FALSE(OSTCheckOutUtility::shared().checkoutOptions().taxiPickupTime.has_value());
}

TEST_F(CheckOutTaxiTest, OfflineTheTaxiIsNotSentAndTheCheckOutStands) {
    checkOutWithTransportation("timeButton0");
    ASSERT_NE(front<OSTTaxiPickupTimeViewController>(), nullptr);
    goOffline();
    requestTaxiAtRow(3, "Request a taxi for 9:15\u00A0am?");
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to request a taxi");
    EXPECT_EQ(alert->message,
              "You're not connected to the internet. Your checkout is complete; please see the front desk "
              "to arrange your taxi.");
    act(UiEvent::chooseAlertAction("alert.ok"));
    EXPECT_NE(confirmationText().find("Your preferred checkout time is 8:30 am."), std::string::npos);
}

TEST_F(CheckOutTaxiTest, WithoutATransportationChoiceThereIsNoTaxiStep) {
    showMyStay(kSkyvaleDueOutConfirmation);
    act(UiEvent::tapBarButton("checkOutButton"));
    act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kSelectTimeRow}));
    act(UiEvent::tap("timeButton0"));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    EXPECT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
}

// The list starts at the later of now and the check-out time, moved up to a quarter hour, and ends
// at 11:45 pm. From 11:05 the first time is 11:15, and the 50 steps to 11:45 pm give 51 times. At
// 11:50 pm no quarter hour is left that day, so the list is empty.
TEST_F(CheckOutTaxiTest, PickUpTimesFollowTheCheckOutTimeButNeverPrecedeNow) {
    struct Case {
        const char* now;
        const char* checkout;  // none: checking out now
        std::size_t count;
        const char* first;
    };
    for (const Case& c : {
             Case{"2015-03-05T08:10:00", nullptr, 63, "8:15 am"},
             Case{"2015-03-05T08:10:00", "2015-03-05T11:00:00", 52, "11:00 am"},
             Case{"2015-03-05T08:10:00", "2015-03-05T11:05:00", 51, "11:15 am"},
             // A chosen time that passed while the guest was deciding: from the next quarter hour.
             Case{"2015-03-05T09:20:00", "2015-03-05T09:00:00", 58, "9:30 am"},
             Case{"2015-03-05T23:40:00", "2015-03-05T23:45:00", 1, "11:45 pm"},
             Case{"2015-03-05T23:50:00", nullptr, 0, ""},
         }) {
        clock().set(local(c.now));
        // The null check comes before local(), which takes a std::string; building one from a null
        // pointer is undefined.
        std::optional<Date> checkout = c.checkout ? std::optional<Date>(local(c.checkout)) : std::nullopt;
        auto times = OSTTaxiPickupTimeViewController::availableTaxiRequestTimesFrom(checkout);
        ASSERT_EQ(times.size(), c.count) << c.now << " " << (c.checkout ? c.checkout : "now");
        // front() on an empty vector is undefined, and the 11:50 pm case has no first time to
        // compare.
        if (!times.empty()) {
            EXPECT_EQ(ost_shortTimeDescription(times.front()), c.first) << c.now;
        }
    }
}

}  // namespace
}  // namespace ost::test
