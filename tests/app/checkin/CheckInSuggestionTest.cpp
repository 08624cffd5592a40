#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>

#include "app/checkin/CheckInTestSupport.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInRoomSearchViewController.h"
#include "checkin/OSTReadMoreNotification.h"
#include "checkin/OSTRoomDescriptionViewController.h"
#include "platform/NotificationCenter.h"
#include "service/OSTHTTPSessionManager.h"

namespace ost::test {
namespace {

// Which free room is suggested is left open: the tests accept a member of this set and then
// compare everything with the number actually suggested.
const std::set<std::string> kHarbourlineRooms{"1204", "1210", "807", "312", "1501"};

bool showsElement(const UiElement& body, const char* id) {
    return findElement(body, id) != nullptr;
}

class CheckInSuggestionTest : public CheckInScreenTest {};

TEST_F(CheckInSuggestionTest, CheckingInWithTheSuggestedRoomEndsOnItsRoomKey) {
    openCheckIn(kHarbourlineConfirmation);
    const auto& suggested = checkInScreen().room();
    ASSERT_TRUE(suggested.has_value());
    ASSERT_TRUE(kHarbourlineRooms.contains(suggested->roomNumber.value_or(""))) << *suggested->roomNumber;
    // Copies taken before the check-in, so that the alert and the room key are compared with the
    // suggestion as it was first shown.
    std::string number = *suggested->roomNumber;
    std::string type = *suggested->type;

    // Kept in a variable because the pointers that findElement returns are used after the search,
    // so the tree must outlive them.
    UiElement body = checkInScreen().renderedBody();
    const UiElement* band = findElement(body, "roomNumberLabel");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->as<Label>()->text, "Room #" + number);
    const UiElement* typeLabel = findElement(body, "roomTypeLabel");
    ASSERT_NE(typeLabel, nullptr);
    EXPECT_EQ(typeLabel->as<Label>()->text, type);

    ASSERT_EQ(dispatch(UiEvent::tap("checkInNowButton")), UiEventResult::handled);
    // alertOnTop takes its snapshot without draining the queues, unlike top and screenText, so the
    // drain has to come first.
    drainQueues();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "You have selected a " + type + " room. Room #" + number);
    EXPECT_EQ(alert->message, "Would you like to select this room and complete your hotel check-in?");
    ASSERT_EQ(alert->actions.size(), 2U);
    EXPECT_EQ(alert->actions[0].title, "No");
    EXPECT_EQ(alert->actions[0].style, AlertActionStyle::cancel);
    EXPECT_EQ(alert->actions[1].title, "Yes");
    EXPECT_EQ(alert->actions[1].style, AlertActionStyle::defaultStyle);

    // Held, so that the answer cannot arrive before the indicator is looked at.
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(true);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Yes")), UiEventResult::handled);
    EXPECT_TRUE(OSTProgressHUD::isDisplayed());
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(false);
    waitForService();

    auto* roomKey = top<OSTCheckInConfirmationViewController>();
    ASSERT_NE(roomKey, nullptr);
    ASSERT_TRUE(roomKey->reservation().has_value());
    EXPECT_EQ(roomKey->reservation()->status, "IN_HOUSE");
    EXPECT_EQ(roomKey->reservation()->roomNumber, number);
    EXPECT_NE(screenText().find("\"Room #" + number + " is ready.\""), std::string::npos);
}

TEST_F(CheckInSuggestionTest, ChoosingNoSendsNothing) {
    openCheckIn(kHarbourlineConfirmation);
    ASSERT_EQ(dispatch(UiEvent::tap("checkInNowButton")), UiEventResult::handled);
    drainQueues();
    // A No must leave the screen able to ask again; the second tap below would fail if the first
    // alert or a progress indicator were still up.
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("No")), UiEventResult::handled);
    drainQueues();
    EXPECT_FALSE(alertOnTop().has_value());
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_NE(top<OSTCheckInViewController>(), nullptr);

    // The stay is still due in at the service: the suggestion can still be taken.
    ASSERT_EQ(dispatch(UiEvent::tap("checkInNowButton")), UiEventResult::handled);
    drainQueues();
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Yes")), UiEventResult::handled);
    waitForService();
    EXPECT_NE(top<OSTCheckInConfirmationViewController>(), nullptr);
}

// Whether the guest is offered other rooms: only with two or more suggestions and a stay that may move.
struct OtherRoomsCase {
    const char* name;
    const char* confirmationNumber;
    std::optional<bool> doNotMove;  // forced on the current stay; none: as the service sent it
    bool buttonShown;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure output; without it the
// struct would be printed as raw bytes.
void PrintTo(const OtherRoomsCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from CheckInScreenTest.
class ViewOtherRoomsRuleTest : public CheckInScreenTest,
                               public ::testing::WithParamInterface<OtherRoomsCase> {};

TEST_P(ViewOtherRoomsRuleTest, ButtonFollowsSuggestionsAndDoNotMove) {
    const OtherRoomsCase& rule = GetParam();
    // The hook edits makeCurrentStay's local copy before it becomes the current reservation, so
    // the flag is already in place when the screen is created.
    openCheckIn(rule.confirmationNumber, [&](OSTReservation& stay) {
        if (rule.doNotMove) {
            stay.doNotMove = *rule.doNotMove;
        }
    });
    // The same rule is checked on the controller's flag, in the rendered tree and by a tap, where
    // a hidden button has to count as an unknown target.
    EXPECT_EQ(checkInScreen().isViewOtherRoomsButtonHidden(), !rule.buttonShown);
    EXPECT_EQ(showsElement(checkInScreen().renderedBody(), "viewOtherRoomsButton"), rule.buttonShown);
    EXPECT_EQ(dispatch(UiEvent::tap("viewOtherRoomsButton")),
              rule.buttonShown ? UiEventResult::handled : UiEventResult::unknownTarget);
    if (rule.buttonShown) {
        EXPECT_NE(top<OSTCheckInRoomSearchViewController>(), nullptr);
    }
}

// The cases separate the two conditions. Harbourline has several suggestions, so only doNotMove
// decides there; Meadowgate with the flag forced to false still shows no button, because a single
// room is not enough. The last argument builds the test names, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CheckIn, ViewOtherRoomsRuleTest,
    ::testing::Values(OtherRoomsCase{"ManyRoomsMayMove", kHarbourlineConfirmation, false, true},
                      OtherRoomsCase{"ManyRoomsDoNotMove", kHarbourlineConfirmation, true, false},
                      OtherRoomsCase{"KeptRoomDoNotMove", kMeadowgateConfirmation, std::nullopt, false},
                      OtherRoomsCase{"OneRoomMayMove", kMeadowgateConfirmation, false, false}),
    [](const ::testing::TestParamInfo<OtherRoomsCase>& param) { return std::string(param.param.name); });

TEST_F(CheckInSuggestionTest, KeptRoomStayShowsOnlyItsRoom) {
    openCheckIn(kMeadowgateConfirmation);
    ASSERT_TRUE(checkInScreen().room().has_value());
    EXPECT_EQ(checkInScreen().room()->roomNumber, "214");
    expectMatchesGolden("check_in_kept_room.txt");
}

TEST_F(CheckInSuggestionTest, ReadMoreOpensTheSuggestedRoomsDescriptionOnlyWhileVisible) {
    openCheckIn(kHarbourlineConfirmation);
    std::string number = *checkInScreen().room()->roomNumber;

    ASSERT_EQ(dispatch(UiEvent::tap("readMoreButton", IndexPath{0, 1})), UiEventResult::handled);
    auto* description = top<OSTRoomDescriptionViewController>();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->room().roomNumber, number);
    EXPECT_EQ(description->title(), "Room Description");
    UiElement body = description->renderedBody();
    const RichText* page = findElement(body, "roomDescriptionWebView")->as<RichText>();
    // The screen's own sheet, written into the page by the sanitizer.
    std::ifstream sheet(std::filesystem::path(page->baseFolder) / "room-description.css");
    std::string css{std::istreambuf_iterator<char>(sheet), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(css.empty());
    EXPECT_TRUE(page->html.starts_with("<style>" + css + "</style><body><p>")) << page->html;

    // Covered by the description, the check-in screen no longer answers read-more.
    NotificationCenter::shared().post(OSTReadMoreNotification);
    drainQueues();
    EXPECT_EQ(checkInStack()->viewControllers().size(), 2U);

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    EXPECT_NE(top<OSTCheckInViewController>(), nullptr);
    NotificationCenter::shared().post(OSTReadMoreNotification);
    EXPECT_NE(top<OSTRoomDescriptionViewController>(), nullptr);
}

TEST_F(CheckInSuggestionTest, CloseButtonReturnsToTheStay) {
    openCheckIn(kHarbourlineConfirmation);
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(checkInStack(), nullptr);
    EXPECT_EQ(Window::shared().frontScreen(), &host());
    // A count above zero would mean that the closed screen was still registered and could react to
    // a later post.
    EXPECT_EQ(NotificationCenter::shared().observerCount(OSTReadMoreNotification), 0U);
}

}  // namespace
}  // namespace ost::test
