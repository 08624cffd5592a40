/*
 * Takes a stay through the possible ends of a check-in: refused, made without a suggested room,
 * accepted with no room ready, and finished with a room key. Tests send UI events with dispatch(),
 * let queued work or service answers come in, and then look at the top screen or the alert. The
 * screens, the fixture's helper and the tests share the current stay held by OSTAppStateManager.
 * The helper checks a stay in directly at the web service, which either leaves the app's copy
 * behind or yields a genuine in-house stay to show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/checkin/CheckInTestSupport.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInConfirmationWithoutRoomViewController.h"
#include "checkin/OSTCheckInUtility.h"
#include "hotel/OSTHotelLocationViewController.h"

namespace ost::test {
namespace {

class CheckInOutcomeTest : public CheckInScreenTest {
  protected:
    // Checks the current stay in behind the screens' back, as the front desk or a kiosk would.
    std::optional<OSTReservation> checkInElsewhere() {
        // Requires a current stay that has both a hotel code and a name id, so a test has to open
        // or set one first.
        const auto& stay = OSTAppStateManager::shared().currentReservation();
        bool done = false;
        std::optional<OSTReservation> checkedIn;
        // The callbacks write to locals by reference. That holds because the method waits until
        // one of them has run, and both set the flag, so a failure ends the wait too. No room is
        // asked for, which leaves the choice to the service.
        OSTWebService::shared().checkInForTesselCode(
            *stay->tesselCode, *stay->reservationNameId, std::nullopt,
            [&](std::optional<OSTReservation> answer) {
                checkedIn = std::move(answer);
                done = true;
            },
            [&](const OSTServiceError& error, bool, int) {
                ADD_FAILURE() << error.localizedDescription;
                done = true;
            });
        runUntil([&] { return done; });
        // Empty after an error. Nothing here writes the answer into the app's state; a test that
        // wants it there has to set it.
        return checkedIn;
    }
};

TEST_F(CheckInOutcomeTest, FailedCheckInExplainsAndReturnsToTheStay) {
    openCheckIn(kHarbourlineConfirmation);
    // A copy, so that the status at the end can be compared with the one before the failed
    // attempt.
    OSTReservation before = *OSTAppStateManager::shared().currentReservation();
    // With the stay already checked in at the service, the app's own attempt that follows is
    // turned down.
    checkInElsewhere();

    ASSERT_EQ(dispatch(UiEvent::tap("checkInNowButton")), UiEventResult::handled);
    drainQueues();
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Yes")), UiEventResult::handled);
    waitForService();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Unable to check in");
    EXPECT_EQ(alert->message,
              "We were unable to complete your check in through the app. Please check in at the Front Desk.");
    ASSERT_EQ(alert->actions.size(), 1U);
    EXPECT_EQ(alert->actions[0].title, "OK");
    EXPECT_NE(top<OSTCheckInViewController>(), nullptr);  // nothing was pushed

    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    drainQueues();
    EXPECT_FALSE(alertOnTop().has_value());
    // Answering the alert closes the whole modal stack, not just the alert, and brings the
    // presenting screen back.
    EXPECT_EQ(checkInStack(), nullptr);
    EXPECT_EQ(Window::shared().frontScreen(), &host());
    EXPECT_EQ(OSTAppStateManager::shared().currentReservation()->status, before.status);
}

TEST_F(CheckInOutcomeTest, WithoutSuggestionTheHotelChoosesTheRoom) {
    // The service is out of reach only while the screen opens, so just the room suggestion fails.
    // The sample service is back before the check-in is sent.
    useUnreachableService();
    openCheckIn(kHarbourlineConfirmation);
    auto lines = log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // The log text has a line number in the middle, so the start and the part after the
        // bracket are matched separately.
        return line.starts_with("fetchAvailableRooms [Line ") &&
               line.find("] Unable to fetch room suggestions. Error: ") != std::string::npos;
    }));
    EXPECT_FALSE(alertOnTop().has_value());  // the guest is not told
    EXPECT_FALSE(checkInScreen().room().has_value());
    UiElement body = checkInScreen().renderedBody();
    EXPECT_NE(findElement(body, "noRoomSuggestionLabel"), nullptr);
    EXPECT_EQ(findElement(body, "roomPreviewView"), nullptr);
    EXPECT_EQ(findElement(body, "viewOtherRoomsButton"), nullptr);

    useSampleService();
    ASSERT_EQ(dispatch(UiEvent::tap("checkInNowButton")), UiEventResult::handled);
    drainQueues();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    // With no room chosen, the question can name neither a type nor a number.
    EXPECT_EQ(alert->title, "You have selected a room.");
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Yes")), UiEventResult::handled);
    waitForService();
    auto* roomKey = top<OSTCheckInConfirmationViewController>();
    ASSERT_NE(roomKey, nullptr);
    // Sent without a room number, the check-in got the hotel's first free room.
    EXPECT_EQ(roomKey->reservation()->roomNumber, "1204");
}

TEST_F(CheckInOutcomeTest, StayNotYetInHouseGetsTheConfirmationWithoutRoom) {
    openCheckIn(kHarbourlineConfirmation);
    OSTReservation answered = *OSTAppStateManager::shared().currentReservation();
    answered.isCheckedIn = true;  // checked in, but the room is not ready: still due in
    // The handler is called directly with a prepared answer. The checked-in flag alone does not
    // lead to the room key: while the status is unchanged, the screen without a room is chosen.
    OSTCheckInUtility::shared().handleSuccessfulCheckInWithReservation(answered, checkInScreen());
    auto* confirmation = top<OSTCheckInConfirmationWithoutRoomViewController>();
    ASSERT_NE(confirmation, nullptr);
    expectMatchesGolden("check_in_without_room.txt");

    ASSERT_EQ(dispatch(UiEvent::tap("doneButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(checkInStack(), nullptr);
    EXPECT_EQ(Window::shared().frontScreen(), &host());
}

TEST_F(CheckInOutcomeTest, RoomKeyOfTheCurrentStayClosesWithDone) {
    makeCurrentStay(kMeadowgateConfirmation);
    auto inHouse = checkInElsewhere();
    ASSERT_TRUE(inHouse.has_value());
    ASSERT_TRUE(inHouse->isInHouse());
    // The confirmation screen below is built without arguments and takes its stay from the app
    // state, so the state has to be set first.
    OSTAppStateManager::shared().setCurrentReservation(inHouse);

    // As the stay screen opens it: the first screen of a new modal stack, for the current stay.
    host().present(
        std::make_unique<NavigationController>(std::make_unique<OSTCheckInConfirmationViewController>()),
        true);
    auto* roomKey = top<OSTCheckInConfirmationViewController>();
    ASSERT_NE(roomKey, nullptr);
    std::string text = screenText();
    EXPECT_NE(text.find("\"Room #214 is ready.\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Use Confirmation No. 33091540\""), std::string::npos) << text;
    // The barcode text is the confirmation number 33091540 with 01 after it.
    EXPECT_NE(text.find("barcode [barcodeImageView] \"3309154001\""), std::string::npos) << text;

    // Rows count from 0. The tap on row 2 is accepted but leads nowhere, while row 3 pushes the
    // hotel's location; comparing addresses shows that the very same screen is back afterwards.
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 2})), UiEventResult::handled);
    EXPECT_EQ(top<OSTCheckInConfirmationViewController>(), roomKey);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 3})), UiEventResult::handled);
    ASSERT_NE(top<OSTHotelLocationViewController>(), nullptr);
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    ASSERT_EQ(top<OSTCheckInConfirmationViewController>(), roomKey);
    // Buttons inside table rows are addressed by the row as well as the id, here row 4.
    ASSERT_EQ(dispatch(UiEvent::tap("button", IndexPath{0, 4})), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(checkInStack(), nullptr);
}

}  // namespace
}  // namespace ost::test
