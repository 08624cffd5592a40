#include <gtest/gtest.h>

#include <algorithm>

#include "app/checkout/CheckOutTestSupport.h"
#include "guestservices/OSTConfirmationTitleMessageDoneViewController.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "guestservices/OSTTaxiPickupTimeViewController.h"
#include "stay/OSTMyStayOptionsViewController.h"

namespace ost::test {
namespace {

class LuggageAssistanceTest : public CheckOutScreenTest {
  protected:
    // The pointer is to the screen in front after the cell was selected. Tests assert that it is
    // not null before using it, so a failed navigation ends the test there.
    OSTLuggageAssistanceTableViewController* openLuggage() {
        showMyStay(kSkyvaleDueOutConfirmation);
        act(UiEvent::selectRow("collectionView",
                               {0, OSTMyStayOptionsViewController::kLuggageAssistanceCell}));
        return front<OSTLuggageAssistanceTableViewController>();
    }

    // The request goes out after the alert's Confirm, not on the row's tap. Waiting for the
    // service here lets the caller look for the confirmation or the failure alert straight away.
    void requestNow() {
        act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
        act(UiEvent::chooseAlertAction("Confirm"));
        waitForService();
    }
};

TEST_F(LuggageAssistanceTest, StandaloneRequestWithoutInstructionsNamesTheRoom) {
    auto* luggage = openLuggage();
    ASSERT_NE(luggage, nullptr);
    EXPECT_FALSE(luggage->isIntegratedWithCheckout());
    std::string text = screenText();
    EXPECT_NE(text.find("We can meet you at your room within 12 min."), std::string::npos) << text;
    EXPECT_NE(text.find("closeButton"), std::string::npos) << text;

    requestNow();
    auto* confirmation = front<OSTConfirmationTitleMessageDoneViewController>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->title(), "Luggage Assistance");
    EXPECT_EQ(confirmation->confirmationTitle(), "We'll be knocking at your door within 12 minutes.");
    EXPECT_EQ(confirmation->message(), "We have you in room #1702.");
    // Done leaves the whole request, not just the confirmation.
    act(UiEvent::tap("doneButton"));
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
}

TEST_F(LuggageAssistanceTest, StandaloneRequestWithInstructionsSaysSo) {
    ASSERT_NE(openLuggage(), nullptr);
    act(UiEvent::typeText("specialInstructionsTextView", "Two bags and a bike"));
    requestNow();
    auto* confirmation = front<OSTConfirmationTitleMessageDoneViewController>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->confirmationTitle(), "We'll be knocking at your door shortly.");
    EXPECT_EQ(confirmation->message(), "We have your special instructions.");
}

TEST_F(LuggageAssistanceTest, FailedRequestKeepsWhatWasTyped) {
    auto* luggage = openLuggage();
    ASSERT_NE(luggage, nullptr);
    act(UiEvent::typeText("specialInstructionsTextView", "Fragile"));
    useUnreachableService();
    requestNow();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to request luggage assistance");
    EXPECT_EQ(alert->message,
              "Sorry, please try again later or contact the front desk for immediate assistance.");
    act(UiEvent::chooseAlertAction("OK"));
    // Comparing with the pointer from the start shows that the same screen object is in front, not
    // a new one with the text put back.
    EXPECT_EQ(front<OSTLuggageAssistanceTableViewController>(), luggage);
    EXPECT_EQ(luggage->specialInstructions(), "Fragile");
}

TEST_F(LuggageAssistanceTest, OfflineTheGuestIsToldToTryAgainOrAskTheDesk) {
    auto* luggage = openLuggage();
    ASSERT_NE(luggage, nullptr);
    act(UiEvent::typeText("specialInstructionsTextView", "Fragile"));
    goOffline();
    requestNow();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to request luggage assistance");
    EXPECT_EQ(alert->message,
              "You're not connected to the internet. Please try again when you are, or contact the front "
              "desk for immediate assistance.");
    act(UiEvent::chooseAlertAction("alert.ok"));
    EXPECT_EQ(luggage->specialInstructions(), "Fragile");
}

TEST_F(LuggageAssistanceTest, OnlyTheReturnKeyIsRefusedPastedLinesStay) {
    struct Case {
        const char* name;
        std::vector<std::string> edits;  // the text view's text after each edit
        const char* kept;
    };
    // Each edit gives the whole new text, so what counts is how it differs from the old one. Going
    // from "Two bags" to "Two bags\n" adds just a line break and is refused; going from "Two" to
    // "Two bags\nand a bike\n" adds more than that and keeps both breaks. A refused edit leaves
    // the old text, and later typing such as "Bags!" is still taken.
    for (const Case& c : {
             Case{"return at the end", {"Two bags", "Two bags\n"}, "Two bags"},
             Case{"return in the middle", {"Two bags", "Two\n bags"}, "Two bags"},
             Case{"pasted lines", {"Two bags\nand a bike"}, "Two bags\nand a bike"},
             Case{"pasted after typing", {"Two", "Two bags\nand a bike\n"}, "Two bags\nand a bike\n"},
             Case{"return, then more typing", {"Bags", "Bags\n", "Bags!"}, "Bags!"},
         }) {
        SCOPED_TRACE(c.name);
        auto* luggage = openLuggage();
        ASSERT_NE(luggage, nullptr);
        for (const auto& text : c.edits) {
            act(UiEvent::typeText("specialInstructionsTextView", text));
        }
        EXPECT_EQ(luggage->specialInstructions(), c.kept);
        act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kCancelRow}));
    }
}

TEST_F(LuggageAssistanceTest, CancelInTheConfirmingAlertSendsNothingAndStandaloneCancelCloses) {
    auto* luggage = openLuggage();
    ASSERT_NE(luggage, nullptr);
    useUnreachableService();  // a request would fail with an alert
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    act(UiEvent::chooseAlertAction("Cancel"));
    // A request in progress would show the progress display and a failed one an alert, so the
    // absence of both tells that none was sent.
    EXPECT_FALSE(alertOnTop().has_value());
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kCancelRow}));
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
}

TEST_F(LuggageAssistanceTest, InstructionsCarryTheTimeOfTheTap) {
    clock().set(local("2015-03-05T15:05:00"));
    EXPECT_EQ(OSTLuggageAssistanceTableViewController::prefixTimestampToSpecialInstructions("Two bags"),
              "[Time submitted: (3:05 pm)] Two bags");
    EXPECT_EQ(OSTLuggageAssistanceTableViewController::prefixTimestampToSpecialInstructions(""),
              "[Time submitted: (3:05 pm)] ");
}

TEST_F(LuggageAssistanceTest, TaxiTimesRunEveryQuarterHourToTheEndOfTheDay) {
    struct Case {
        const char* now;
        std::size_t count;
        const char* first;
    };
    // The first time offered is the next quarter hour strictly after now: 23:30 gives 11:45 pm
    // alone, and 23:50 gives none. From 21:07 the list runs from 9:15 pm to 11:45 pm, which is 150
    // minutes or 10 steps, hence 11 times; from 10:00 it is 810 minutes, 54 steps and 55 times.
    for (const Case& c :
         {Case{"2015-03-05T21:07:00", 11, "9:15 pm"}, Case{"2015-03-05T23:30:00", 1, "11:45 pm"},
          Case{"2015-03-05T23:50:00", 0, ""}, Case{"2015-03-05T10:00:00", 55, "10:15 am"}}) {
        clock().set(local(c.now));
        auto times = OSTTaxiPickupTimeViewController::availableTaxiRequestTimes();
        ASSERT_EQ(times.size(), c.count) << c.now;
        // front and back are undefined on an empty vector, which the 23:50 case yields.
        if (!times.empty()) {
            EXPECT_EQ(ost_shortTimeDescription(times.front()), c.first) << c.now;
            EXPECT_EQ(ost_shortTimeDescription(times.back()), "11:45 pm") << c.now;
        }
    }
}

}  // namespace
}  // namespace ost::test
