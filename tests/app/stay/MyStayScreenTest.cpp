/*
 * Checks what surrounds the grid on the My Stay screen: the left bar button, the screens that open
 * over it, and what it shows once they close. The tests share the current reservation and property
 * in OSTAppStateManager with the screen, which stores its own stay there when built and goes by
 * the stored one later. A test that needs a changed stay must therefore build the screen first,
 * store the change next, and only then tap or dismiss. Snapshots are plain values, so each step
 * that changes the screen needs a new one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/stay/StayTestSupport.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInConfirmationWithoutRoomViewController.h"
#include "checkin/OSTCheckInViewController.h"
#include "reservations/OSTReservationDetailsViewController.h"
#include "stay/OSTMyStayViewController.h"
#include "ui/NavigationController.h"

namespace ost::test {
namespace {

class MyStayScreenTest : public StayScreenTest {
  protected:
    OSTMyStayViewController* showMyStay(const OSTReservation& reservation, const OSTProperty& hotel,
                                        bool shouldPresentCheckIn = false) {
        auto screen = std::make_unique<OSTMyStayViewController>(reservation, hotel, shouldPresentCheckIn);
        // Taken before the move empties the unique_ptr. It does not own the screen, so it may be
        // used only while the screen is still shown.
        auto* shown = screen.get();
        show(std::move(screen));
        return shown;
    }

    // The result refers into the given state, so the caller must keep that state in a variable for
    // as long as the bar is used. Without a screen or a bar it falls back to an empty bar, which
    // is static so that the reference stays valid.
    const NavigationBarState& bar(const UiState& state) {
        static const NavigationBarState none{};
        return state.screen && state.screen->navigationBar ? *state.screen->navigationBar : none;
    }

    // The presented screens, bottom to top, as their stacks' class names.
    std::vector<std::vector<std::string>> presentedStacks() {
        std::vector<std::vector<std::string>> stacks;
        for (const auto& presented : snapshot().presented) {
            // Anything presented that is not a screen is skipped, so this list can be shorter than
            // the snapshot's own.
            if (auto* screen = std::get_if<ScreenState>(&presented.content)) {
                stacks.push_back(screen->stack);
            }
        }
        return stacks;
    }

    // Closes only the topmost presented screen. The queues are drained so that the screen below
    // has handled the return before a test looks at it.
    void dismissPresented() {
        auto screens = window().presentedViewControllers();
        // Calling back() on an empty list is undefined, so this has to stop the helper first.
        ASSERT_FALSE(screens.empty());
        screens.back()->dismiss(true);
        drainQueues();
    }
};

// This test and the next pin the whole screen at its two extremes, everything working and
// everything dimmed, so a change to the layout shows up in both golden texts.
TEST_F(MyStayScreenTest, AllOnHotelWithTheGuestInHouseShowsEveryTileWorkingAndTheRoomKey) {
    OSTReservation stay = storedStay(Stay::inHouse, "hotel_all_on.json");
    showMyStay(stay, storedHotel(stay));
    expectMatchesStayGolden("my_stay_all_on.txt");
}

TEST_F(MyStayScreenTest, AllOffHotelWithTheGuestDueInShowsEveryTileDimmedAndCheckIn) {
    OSTReservation stay = storedStay(Stay::dueIn, "hotel_all_off.json");
    showMyStay(stay, storedHotel(stay));
    expectMatchesStayGolden("my_stay_all_off.txt");
}

TEST_F(MyStayScreenTest, BuildingTheScreenMakesItsStayTheCurrentOne) {
    OSTReservation inHouse = storedStay(Stay::inHouse);
    // Another stay is made current first; otherwise the checks could not tell whether the
    // constructor replaced it.
    OSTAppStateManager::shared().setCurrentReservation(inHouse);
    OSTReservation dueIn = storedStay(Stay::dueIn, "hotel_all_off.json");
    OSTProperty hotel = storedHotel(dueIn);

    // Only constructed, never shown, so the stay must be stored by the constructor and not when
    // the screen appears.
    OSTMyStayViewController screen(dueIn, hotel, false);

    ASSERT_TRUE(OSTAppStateManager::shared().currentReservation());
    EXPECT_EQ(OSTAppStateManager::shared().currentReservation()->reservationId, dueIn.reservationId);
    ASSERT_TRUE(OSTAppStateManager::shared().currentProperty());
    EXPECT_EQ(OSTAppStateManager::shared().currentProperty()->tesselCode, "FBK02");

    // Building from the stored stay must leave that stay current and must not bring up the
    // check-in prompt.
    auto again = OSTMyStayViewController::stayForCurrentReservationAndProperty();
    EXPECT_FALSE(again->shouldPresentCheckIn());
    EXPECT_EQ(OSTAppStateManager::shared().currentReservation()->reservationId, dueIn.reservationId);
}

struct LeftButtonCase {
    const char* name;
    std::optional<std::string> status;
    bool checkedIn;
    std::optional<std::string> expectedId;  // none: no left button
    std::string expectedTitle;
};

void PrintTo(const LeftButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class MyStayLeftButtonTest : public MyStayScreenTest, public ::testing::WithParamInterface<LeftButtonCase> {};

// Sets the status and the check-in flag separately, so that pairs which disagree are covered too.
TEST_P(MyStayLeftButtonTest, OffersTheOneActionThatMattersNow) {
    const auto& param = GetParam();
    OSTReservation stay = storedStay(Stay::dueIn);
    stay.status = param.status;
    stay.isCheckedIn = param.checkedIn;
    showMyStay(stay, storedHotel(stay));

    UiState state = snapshot();
    const auto& left = bar(state).leftItems;
    if (!param.expectedId) {
        // The message is evaluated only when the check fails, that is when there is a first
        // button, so front() is never called on an empty list.
        EXPECT_TRUE(left.empty()) << left.front().title;
        return;
    }
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].id, *param.expectedId);
    EXPECT_EQ(left[0].title, param.expectedTitle);
    EXPECT_TRUE(left[0].imageName.empty());
    EXPECT_EQ(left[0].titleFont, ost_buttonTitleFont());
    // Shows only that the button's id is answered, not where the tap leads.
    EXPECT_EQ(dispatch(UiEvent::tapBarButton(*param.expectedId)), UiEventResult::handled);
}

// DUE_OUT offers the check-out whether or not the guest is checked in, while DUE_IN offers the
// check-in only to a guest who is not. The status is compared with its case, so "in_house" matches
// nothing. When no rule matches, a newly shown screen has no left button.
INSTANTIATE_TEST_SUITE_P(
    ByStatus, MyStayLeftButtonTest,
    ::testing::Values(LeftButtonCase{"dueOut", "DUE_OUT", true, "checkOutButton", "Check Out"},
                      LeftButtonCase{"dueOutNotCheckedIn", "DUE_OUT", false, "checkOutButton", "Check Out"},
                      LeftButtonCase{"dueIn", "DUE_IN", false, "checkInButton", "Check-in"},
                      LeftButtonCase{"inHouse", "IN_HOUSE", true, "roomKeyButton", "Room Key"},
                      LeftButtonCase{"dueInButCheckedIn", "DUE_IN", true, std::nullopt, ""},
                      LeftButtonCase{"inHouseInLowerCase", "in_house", true, std::nullopt, ""},
                      LeftButtonCase{"noStatus", std::nullopt, false, std::nullopt, ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MyStayScreenTest, CheckInOpensTheCheckInStackAndTheReturnShowsTheRoomKey) {
    OSTReservation stay = storedStay(Stay::dueIn);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("checkInButton")), UiEventResult::handled);
    waitForService();

    UiState state = snapshot();
    ASSERT_EQ(state.presented.size(), 1U);
    EXPECT_TRUE(state.presented[0].animated);
    EXPECT_EQ(presentedStacks(), (std::vector<std::vector<std::string>>{{"OSTCheckInViewController"}}));

    // The check-in flow checks the guest in and goes back to My Stay.
    OSTReservation checkedIn = storedStay(Stay::inHouse);
    // Has to be stored before the dismissal, because the screen looks up the current stay when it
    // comes back into view.
    OSTAppStateManager::shared().setCurrentReservation(checkedIn);
    dismissPresented();

    // The earlier snapshot still describes the screen with check-in open.
    state = snapshot();
    EXPECT_TRUE(state.presented.empty());
    ASSERT_EQ(bar(state).leftItems.size(), 1U);
    EXPECT_EQ(bar(state).leftItems[0].title, "Room Key");
    // The grid follows the check-in too: room charges and luggage assistance now work.
    const auto* grid = findElement(state.screen->body, "collectionView");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->as<Grid>()->tiles[6].enabled);
    EXPECT_TRUE(grid->as<Grid>()->tiles[7].enabled);
}

// A stay without a status gets no button on a newly shown screen, but on return the button already
// there is kept. The two paths differ, so clearing the button whenever no rule matches would break
// this test.
TEST_F(MyStayScreenTest, WhenNoRuleAppliesOnReturnTheLeftButtonStaysAsItWas) {
    OSTReservation stay = storedStay(Stay::dueIn);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("checkInButton")), UiEventResult::handled);
    waitForService();

    stay.status = std::nullopt;
    OSTAppStateManager::shared().setCurrentReservation(stay);
    dismissPresented();

    UiState state = snapshot();
    ASSERT_EQ(bar(state).leftItems.size(), 1U);
    EXPECT_EQ(bar(state).leftItems[0].id, "checkInButton");
}

// The prompt is a request that is used up once. If the flag stayed set, every return to My Stay
// would open the check-in again, so the test comes back twice: from the prompt itself and from the
// reservation details.
TEST_F(MyStayScreenTest, TheCheckInPromptOpensOnceWithoutAnimation) {
    OSTReservation stay = storedStay(Stay::dueIn);
    auto* screen = showMyStay(stay, storedHotel(stay), true);
    waitForService();

    UiState state = snapshot();
    ASSERT_EQ(state.presented.size(), 1U);
    EXPECT_FALSE(state.presented[0].animated);
    EXPECT_EQ(presentedStacks(), (std::vector<std::vector<std::string>>{{"OSTCheckInViewController"}}));
    // Read through the raw pointer while My Stay is still shown underneath.
    EXPECT_FALSE(screen->shouldPresentCheckIn());

    // Coming back from it, and opening and closing the reservation details, opens nothing more.
    dismissPresented();
    EXPECT_TRUE(snapshot().presented.empty());
    ASSERT_EQ(dispatch(UiEvent::tap("reservationDetailsButton")), UiEventResult::handled);
    drainQueues();
    dismissPresented();
    EXPECT_TRUE(snapshot().presented.empty());
}

// The same stay as in the test above, so being due in is not enough to open the check-in; the
// constructor's argument decides.
TEST_F(MyStayScreenTest, WithoutThePromptNothingOpensOnArrival) {
    OSTReservation stay = storedStay(Stay::dueIn);
    showMyStay(stay, storedHotel(stay), false);
    EXPECT_TRUE(snapshot().presented.empty());
}

TEST_F(MyStayScreenTest, RoomKeyShowsTheConfirmationWithTheRoomWhileInHouse) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("roomKeyButton")), UiEventResult::handled);
    drainQueues();

    UiState state = snapshot();
    ASSERT_EQ(state.presented.size(), 1U);
    EXPECT_TRUE(state.presented[0].animated);
    EXPECT_EQ(presentedStacks(),
              (std::vector<std::vector<std::string>>{{"OSTCheckInConfirmationViewController"}}));
}

// The button keeps its title from when the screen was shown, but the tap goes by the status stored
// at that moment, so the same button can lead to either confirmation.
TEST_F(MyStayScreenTest, RoomKeyShowsTheConfirmationWithoutRoomOnceTheStayIsNoLongerInHouse) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    stay.status = "DUE_IN";  // the current stay changed after the button was set up
    // Must follow showMyStay: building the screen makes its own stay current and would overwrite
    // this one.
    OSTAppStateManager::shared().setCurrentReservation(stay);

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("roomKeyButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(presentedStacks(),
              (std::vector<std::vector<std::string>>{{"OSTCheckInConfirmationWithoutRoomViewController"}}));
}

TEST_F(MyStayScreenTest, ReservationDetailsOpenForTheCurrentStayInTheirOwnStack) {
    OSTReservation stay = storedStay(Stay::dueIn);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(dispatch(UiEvent::tap("reservationDetailsButton")), UiEventResult::handled);
    drainQueues();

    UiState state = snapshot();
    ASSERT_EQ(state.presented.size(), 1U);
    EXPECT_TRUE(state.presented[0].animated);
    // Points into the snapshot above, so that snapshot must outlive it. It is null when the
    // presented content is not a screen.
    const auto* details = std::get_if<ScreenState>(&state.presented[0].content);
    ASSERT_NE(details, nullptr);
    // A single entry shows that the details start a stack of their own and are not pushed onto My
    // Stay's.
    EXPECT_EQ(details->stack, (std::vector<std::string>{"OSTReservationDetailsViewController"}));
    ASSERT_TRUE(details->navigationBar);
    EXPECT_EQ(details->navigationBar->bar.style, NavigationBarStyle::clear);
    EXPECT_EQ(details->navigationBar->title, "Reservation Details");
    // Searched for the guest and the confirmation number instead of compared whole, so other
    // changes to the details do not fail this test. A failure prints the full text.
    std::string text = renderElementText(details->body);
    EXPECT_NE(text.find("Jonah Whitfield"), std::string::npos) << text;
    EXPECT_NE(text.find("Confirmation# 44188520"), std::string::npos) << text;
}

}  // namespace
}  // namespace ost::test
