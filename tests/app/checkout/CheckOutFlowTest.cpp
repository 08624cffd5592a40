#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/checkout/CheckOutTestSupport.h"
#include "checkout/OSTCheckOutConfirmationTableViewController.h"
#include "checkout/OSTCheckOutConfirmationViewController.h"
#include "checkout/OSTCheckOutShowMoreTimesViewController.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "checkout/OSTCheckOutTimeViewController.h"
#include "checkout/OSTCheckOutUtility.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "support/TestHttpServer.h"

namespace ost::test {
namespace {

class CheckOutFlowTest : public CheckOutScreenTest {
  protected:
    // From My Stay of the due-out stay to the time screen, asking for luggage help or not.
    OSTCheckOutTimeViewController* openTimeScreen(bool withLuggage) {
        showMyStay(kSkyvaleDueOutConfirmation);
        act(UiEvent::tapBarButton("checkOutButton"));
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function returning
        // void. Callers check the returned pointer themselves, which is null when the time screen
        // is not in front.
        EXPECT_NE(front<OSTCheckOutTableViewController>(), nullptr);
        // The luggage choice has to be made before the time row is tapped, since it decides
        // whether the luggage screen comes between the alert and the confirmation.
        if (withLuggage) {
            act(UiEvent::tap("cellSelectedButton",
                             IndexPath{0, OSTCheckOutTableViewController::kLuggageAssistanceRow}));
        }
        act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kSelectTimeRow}));
        return front<OSTCheckOutTimeViewController>();
    }

    // Needs the time alert to be on top already. It returns once the service has answered, whether
    // the check-out was accepted or refused, so the caller has to check which screen or alert came
    // of it. A failed ASSERT in here leaves only this helper and not the test, which is one more
    // reason for that check.
    void confirm(const std::string& expectedTitle) {
        auto alert = alertOnTop();
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->title, expectedTitle);
        EXPECT_EQ(alert->message, "House keeping may proceed to your room 30 minutes after this time.");
        ASSERT_EQ(alert->actions.size(), 2U);
        EXPECT_EQ(alert->actions[0].title, "Change Time");
        EXPECT_EQ(alert->actions[1].title, "Confirm");
        act(UiEvent::chooseAlertAction("Confirm"));
        waitForService();
    }

    // The stay as the service now reports it.
    std::optional<OSTReservation> stayAtTheService() {
        // storedStay reads the local store, so without this fetch the status would be the one from
        // before the check-out.
        fetchReservations();
        return storedStay(kSkyvaleDueOutConfirmation);
    }
};

TEST_F(CheckOutFlowTest, CheckOutNowEndsOnTheReservationList) {
    auto* times = openTimeScreen(false);
    ASSERT_NE(times, nullptr);
    act(UiEvent::tap("checkoutNowButton"));
    confirm("You'll be checking out now.");

    ASSERT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
    std::string text = screenText();
    EXPECT_NE(text.find("Your preferred checkout time is now."), std::string::npos) << text;
    EXPECT_EQ(text.find("OSTSelectableTwoLabelTableViewCell \"Luggage Assistance\""), std::string::npos)
        << text;
    EXPECT_NE(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);

    act(UiEvent::tap("doneButton"));
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
    auto* list = front<OSTReservationsTableViewController>();
    ASSERT_NE(list, nullptr);
    // Nothing was fetched after the check-out: the stored list lost the ended stay, and nothing is
    // left through which it could be opened again.
    EXPECT_FALSE(storedStay(kSkyvaleDueOutConfirmation).has_value());
    EXPECT_TRUE(storedStay(kCopperlineInHouseConfirmation).has_value());
    EXPECT_FALSE(OSTAppStateManager::shared().currentReservation().has_value());
    EXPECT_FALSE(OSTAppStateManager::shared().currentProperty().has_value());
    auto listed = [](OSTReservationsTableViewController& screen) {
        std::vector<std::string> confirmations;
        for (const auto& [section, stays] : screen.categorizedReservations().value()) {
            for (const auto& stay : stays) {
                confirmations.push_back(stay.confirmationNumber.value_or(""));
            }
        }
        return confirmations;
    };
    EXPECT_EQ(std::ranges::count(listed(*list), kSkyvaleDueOutConfirmation), 0);
    EXPECT_EQ(std::ranges::count(listed(*list), kCopperlineInHouseConfirmation), 1);

    // Sent with a delay of 0: the service has checked the stay out already, and a later fetch that
    // brings it back as such does not list it either.
    EXPECT_EQ(stayAtTheService()->status, "CHECKED_OUT");
    ost_appDelegate()->setTopViewController(std::make_unique<OSTReservationsTableViewController>());
    list = front<OSTReservationsTableViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::ranges::count(listed(*list), kSkyvaleDueOutConfirmation), 0);
    EXPECT_EQ(std::ranges::count(listed(*list), kCopperlineInHouseConfirmation), 1);
}

TEST_F(CheckOutFlowTest, TimeScreenOffersThreeTimesAndThePickerOffersThemAll) {
    auto* times = openTimeScreen(false);
    ASSERT_NE(times, nullptr);
    // 08:10 at a hotel that checks out at 12:00 PM every 30 minutes from 06:00.
    ASSERT_EQ(times->availableCheckOutTimes().size(), 8U);
    std::string text = screenText();
    EXPECT_NE(text.find("[timeButton0] \"8:30 am\""), std::string::npos) << text;
    EXPECT_NE(text.find("[timeButton2] \"9:30 am\""), std::string::npos) << text;
    EXPECT_EQ(text.find("timeButton3"), std::string::npos) << text;

    act(UiEvent::tap("showMoreTimesButton"));
    auto* more = front<OSTCheckOutShowMoreTimesViewController>();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->availableTimes(), times->availableCheckOutTimes());
    // Rows count from 0, so row 7 is the last of the 8 times, 12:00 pm.
    act(UiEvent::pickRow("timePicker", 7));
    act(UiEvent::tap("selectTimeButton"));
    // The alert title joins the time and its am or pm with a no-break space, while the
    // confirmation screen uses a plain one, so the two expected strings differ on purpose.
    confirm("You'll be checking out at 12:00\u00A0pm");
    auto* confirmation = front<OSTCheckOutConfirmationViewController>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_NE(screenText().find("Your preferred checkout time is 12:00 pm."), std::string::npos);
    // 3 h 50 min from the moment of confirmation: the stay stays due out until then.
    EXPECT_EQ(OSTCheckOutUtility::shared().checkoutOptions().checkoutTime, local("2015-03-05T12:00:00"));
    EXPECT_EQ(stayAtTheService()->status, "DUE_OUT");
}

// Up to three remaining times fit on the buttons, and only a longer list brings up the button for
// more. At 10:40 the times 11:00, 11:30 and 12:00 just fit. At 10:10 there are four, so 12:00 is
// found only behind that button. At 12:10 the last time has passed and no time button is left.
TEST_F(CheckOutFlowTest, TheTimeScreenOffersWhatIsLeftOfTheDay) {
    struct Case {
        const char* now;
        std::vector<std::string> buttons;  // the time buttons shown, in order
        bool moreTimes;
    };
    // 12:00 PM check-out, a time every 30 minutes.
    for (const Case& c : {
             Case{"2015-03-05T12:10:00", {}, false},  // only "now" is left
             Case{"2015-03-05T11:10:00", {"11:30 am", "12:00 pm"}, false},
             Case{"2015-03-05T10:40:00", {"11:00 am", "11:30 am", "12:00 pm"}, false},
             Case{"2015-03-05T10:10:00", {"10:30 am", "11:00 am", "11:30 am"}, true},
         }) {
        SCOPED_TRACE(c.now);
        // Each turn starts again at 08:10, because the turn before left the clock later in the
        // day. The clock moves to the tested time only after the check-out screen is open, so the
        // offer must follow the clock as it stands when the time row is tapped.
        clock().set(local("2015-03-05T08:10:00"));
        showMyStay(kSkyvaleDueOutConfirmation);
        act(UiEvent::tapBarButton("checkOutButton"));
        clock().set(local(c.now));
        act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kSelectTimeRow}));
        auto* times = front<OSTCheckOutTimeViewController>();
        ASSERT_NE(times, nullptr);
        std::string text = screenText();
        EXPECT_NE(text.find("checkoutNowButton"), std::string::npos) << text;
        // All three ids are looked at in each case, so a button too many fails just as a missing
        // or wrongly labelled one does. The brackets make the search match the whole id.
        for (std::size_t i = 0; i < 3; ++i) {
            std::string id = "[timeButton" + std::to_string(i) + "]";
            if (i < c.buttons.size()) {
                EXPECT_NE(text.find(id + " \"" + c.buttons[i] + "\""), std::string::npos) << text;
            } else {
                EXPECT_EQ(text.find(id), std::string::npos) << text;
            }
        }
        // Comparing two truth values covers both directions: the button has to be there when
        // expected and absent otherwise.
        EXPECT_EQ(text.find("showMoreTimesButton") != std::string::npos, c.moreTimes) << text;
        if (c.moreTimes) {
            act(UiEvent::tap("showMoreTimesButton"));
            auto* more = front<OSTCheckOutShowMoreTimesViewController>();
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->availableTimes().size(), 4U);  // all of them, the first three included
        }
        // The flow is closed before the next turn, whose showMyStay would otherwise start with
        // this one still presented. Dismissing the navigation stack takes all its screens along;
        // the screen itself is the fallback when it has no stack. The drain lets the dismissal
        // finish first.
        ViewController* stack = times->navigationController();
        (stack != nullptr ? stack : static_cast<ViewController*>(times))->dismiss(false);
        drain();
    }
}

TEST_F(CheckOutFlowTest, ChangeTimeKeepsTheGuestOnTheTimeScreenAndSendsNothing) {
    auto* times = openTimeScreen(false);
    ASSERT_NE(times, nullptr);
    act(UiEvent::tap("timeButton1"));
    act(UiEvent::chooseAlertAction("Change Time"));
    // Comparing with the earlier pointer shows that it is the same screen, not a new one of the
    // same type.
    EXPECT_EQ(front<OSTCheckOutTimeViewController>(), times);
    // A tapped time is only a proposal; the options hold no checkout time until the alert is
    // confirmed.
    EXPECT_FALSE(OSTCheckOutUtility::shared().checkoutOptions().checkoutTime.has_value());
    EXPECT_EQ(stayAtTheService()->status, "DUE_OUT");
}

TEST_F(CheckOutFlowTest, LuggageWithInstructionsComesBeforeTheConfirmation) {
    auto* times = openTimeScreen(true);
    ASSERT_NE(times, nullptr);
    act(UiEvent::tap("timeButton2"));
    confirm("You'll be checking out at 9:30\u00A0am");

    auto* luggage = front<OSTLuggageAssistanceTableViewController>();
    ASSERT_NE(luggage, nullptr);
    EXPECT_TRUE(luggage->isIntegratedWithCheckout());
    std::string text = screenText();
    EXPECT_NE(text.find("We'll meet you at your room 12 minutes before your 9:30 am checkout"),
              std::string::npos)
        << text;
    // Inside the check-out the luggage screen has no close button, so the guest leaves it by
    // requesting or cancelling, and both lead on to the confirmation.
    EXPECT_EQ(text.find("closeButton"), std::string::npos) << text;
    act(UiEvent::typeText("specialInstructionsTextView", "Two bags"));
    // typeText passes the whole new content of the field and not an addition, which is why the
    // second call repeats the first text and the result is not doubled.
    act(UiEvent::typeText("specialInstructionsTextView", "Two bags\n"));
    EXPECT_EQ(luggage->specialInstructions(), "Two bags");  // the return key adds no line break
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Please confirm your request for luggage assistance.");
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();

    ASSERT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
    // The earlier text describes the luggage screen, so it has to be read again for the
    // confirmation.
    text = screenText();
    EXPECT_NE(text.find("Your preferred checkout time is 9:30 am."), std::string::npos) << text;
    EXPECT_NE(text.find("We have your special instructions"), std::string::npos) << text;
    EXPECT_TRUE(OSTCheckOutUtility::shared().checkoutOptions().hasSpecialInstructionsForLuggageAssistance);
}

TEST_F(CheckOutFlowTest, LuggageWithoutInstructionsAfterCheckingOutNowMeetsTheGuestShortly) {
    ASSERT_NE(openTimeScreen(true), nullptr);
    act(UiEvent::tap("checkoutNowButton"));
    confirm("You'll be checking out now.");
    ASSERT_NE(front<OSTLuggageAssistanceTableViewController>(), nullptr);
    // With no set time to count back from, the wording gives a span from now, not the 12 minutes
    // before a chosen checkout.
    EXPECT_NE(screenText().find("We can meet you at your room within 12 min."), std::string::npos);
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    ASSERT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
    std::string text = screenText();
    EXPECT_NE(text.find("Your preferred checkout time is now."), std::string::npos) << text;
    EXPECT_NE(text.find("We'll meet you at your room shortly."), std::string::npos) << text;

    // The luggage row reports the request: its button is shown disabled and the row is inert.
    EXPECT_NE(text.find("[cellSelectedButton] selected disabled"), std::string::npos) << text;
    // Row 1 is the luggage row, below the checkout time in row 0. The button and the row are tried
    // separately because they refuse for different reasons: the control is disabled, and the row
    // takes no touches.
    UiEventResult tapped = dispatch(UiEvent::tap("cellSelectedButton", IndexPath{0, 1}));
    EXPECT_EQ(tapped, UiEventResult::refused);
    EXPECT_EQ(tapped.reason, RefusalReason::controlDisabled);
    UiEventResult selected = dispatch(UiEvent::selectRow("", IndexPath{0, 1}));
    EXPECT_EQ(selected, UiEventResult::refused);
    EXPECT_EQ(selected.reason, RefusalReason::rowTakesNoTouches);
    EXPECT_EQ(screenText(), text) << "still selected, nothing else changed";
}

TEST_F(CheckOutFlowTest, TheLuggageRequestOnTheWireAndItsFailureInsideTheCheckOut) {
    ASSERT_NE(openTimeScreen(true), nullptr);
    act(UiEvent::tap("timeButton1"));
    confirm("You'll be checking out at 9:00\u00A0am");
    auto* luggage = front<OSTLuggageAssistanceTableViewController>();
    ASSERT_NE(luggage, nullptr);
    // The scripted server takes over only after the check-out has gone through at the sample
    // service, so the failure hits the luggage request alone.
    TestHttpServer& server = useScriptedServer();
    server.on("POST", "/v1/properties/OSTSKV/luggage_requests",
              TestHttpServer::Response{500, R"({"error":"down"})"});
    // Two minutes past the time at which the flow began, so that the 8:12 am in the instructions
    // proves the stamp is taken when the request is sent and not when the screen opens.
    clock().set(local("2015-03-05T08:12:00"));
    act(UiEvent::typeText("specialInstructionsTextView", "Two bags"));
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();

    auto sent = server.requestsTo("POST", "/v1/properties/OSTSKV/luggage_requests");
    ASSERT_EQ(sent.size(), 1U);
    // Both sides are compared as parsed JSON, so spacing in the body does not matter. The time
    // stamp is put in front of what the guest typed.
    EXPECT_EQ(sent[0].json(), nlohmann::ordered_json::parse(R"({"guest_name": "Liora Castellan",
        "guest_room_num": "1702", "instructions": "[Time submitted: (8:12 am)] Two bags"})"));
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to request luggage assistance");
    act(UiEvent::chooseAlertAction("OK"));
    // The check-out stands; the guest may try again or go on without the help.
    EXPECT_EQ(front<OSTLuggageAssistanceTableViewController>(), luggage);
    // The stamp goes only into the request; the field keeps the guest's own words, so another try
    // would not carry two stamps.
    EXPECT_EQ(luggage->specialInstructions(), "Two bags");
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kCancelRow}));
    act(UiEvent::chooseAlertAction("Yes"));
    ASSERT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
    EXPECT_NE(screenText().find("Your preferred checkout time is 9:00 am."), std::string::npos);
}

TEST_F(CheckOutFlowTest, CancelledLuggageLeavesOneConfirmationRowWithoutSeparator) {
    ASSERT_NE(openTimeScreen(true), nullptr);
    act(UiEvent::tap("timeButton0"));
    confirm("You'll be checking out at 8:30\u00A0am");
    ASSERT_NE(front<OSTLuggageAssistanceTableViewController>(), nullptr);
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kCancelRow}));
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Cancel Luggage Assistance");
    EXPECT_EQ(alert->message, "Are you sure you want to cancel luggage assistance?");
    ASSERT_EQ(alert->actions.size(), 2U);
    EXPECT_EQ(alert->actions[0].title, "No");
    // No has to leave the luggage screen in front, with its cancel row still working for the
    // second attempt below.
    act(UiEvent::chooseAlertAction("No"));
    ASSERT_NE(front<OSTLuggageAssistanceTableViewController>(), nullptr);  // nothing happened

    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kCancelRow}));
    act(UiEvent::chooseAlertAction("Yes"));
    auto* confirmation = front<OSTCheckOutConfirmationViewController>();
    ASSERT_NE(confirmation, nullptr);
    // The rows belong to a table controller embedded in the confirmation screen. at(0) throws if
    // there is no child, and the cast gives null if the child is of another type.
    auto* table =
        dynamic_cast<OSTCheckOutConfirmationTableViewController*>(confirmation->childViewControllers().at(0));
    ASSERT_NE(table, nullptr);
    // The cancelled request leaves just the checkout time row, and a single row has nothing to be
    // separated from.
    EXPECT_EQ(table->determineNumberOfRows(), 1);
    std::string text = screenText();
    EXPECT_EQ(text.find("OSTSelectableTwoLabelTableViewCell \"Luggage Assistance\""), std::string::npos)
        << text;
    EXPECT_EQ(text.find("separator"), std::string::npos) << text;
}

TEST_F(CheckOutFlowTest, RefusedCheckOutKeepsTheGuestOnTheTimeScreen) {
    // The stay's check-out is already arranged for later, but this phone does not know it (it was
    // booked elsewhere after the last fetch); the service refuses a second one.
    ASSERT_NE(openTimeScreen(false), nullptr);
    act(UiEvent::tap("timeButton0"));
    confirm("You'll be checking out at 8:30\u00A0am");
    act(UiEvent::tap("doneButton"));
    std::vector<OSTReservation> stale = OSTReservationDatabaseController::shared().fetchReservations();
    for (auto& stay : stale) {
        stay.bookedCheckOutTime.reset();
    }
    ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(stale));

    auto* times = openTimeScreen(true);
    ASSERT_NE(times, nullptr);
    act(UiEvent::tap("checkoutNowButton"));
    confirm("You'll be checking out now.");
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to checkout");
    EXPECT_EQ(alert->message, "Please see the front desk to complete your checkout");
    ASSERT_EQ(alert->actions.size(), 1U);
    EXPECT_EQ(alert->actions[0].title, "OK");
    act(UiEvent::chooseAlertAction("OK"));
    EXPECT_EQ(front<OSTCheckOutTimeViewController>(), times);
    EXPECT_FALSE(OSTCheckOutUtility::shared().checkoutOptions().displayedLuggageAssistance);
}

TEST_F(CheckOutFlowTest, CancelOnTheCheckOutScreenSendsNothing) {
    showMyStay(kSkyvaleDueOutConfirmation);
    act(UiEvent::tapBarButton("checkOutButton"));
    ASSERT_NE(front<OSTCheckOutTableViewController>(), nullptr);
    // Cancelling here raises no question, unlike cancelling the luggage help: the stack closes at
    // once and My Stay is in front again.
    act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kCancelRow}));
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
    EXPECT_NE(front<OSTMyStayViewController>(), nullptr);
    EXPECT_EQ(stayAtTheService()->status, "DUE_OUT");
}

}  // namespace
}  // namespace ost::test
