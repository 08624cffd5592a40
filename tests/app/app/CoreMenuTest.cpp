#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/OSTAppFlowManager.h"
#include "app/OSTMenuTableViewController.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTReservation.h"
#include "platform/NotificationCenter.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/GoldenText.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// The checked-in flag follows from the status: IN_HOUSE gives true, and any other status, DUE_OUT
// included, gives false.
OSTReservation stay(const std::string& id, const std::string& status) {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.tesselCode = "OSTHBR";
    reservation.status = status;
    reservation.isCheckedIn = status == "IN_HOUSE";
    return reservation;
}

// The side menu in the application object's container, over a plain marker screen.
class MenuTest : public AppTest {
  protected:
    void SetUp() override {
        Window::shared().makeKeyAndVisible();
        auto marker = std::make_unique<ViewController>();
        marker->setTitle("Marker");
        AppDelegate::shared().setTopViewController(std::move(marker));
        mainQueue().drain();
    }

    // The cast is to a reference, so a controller of another type throws std::bad_cast and fails
    // the test at once. The menu sits under the right edge of the container.
    OSTMenuTableViewController& menu() {
        return dynamic_cast<OSTMenuTableViewController&>(
            *AppDelegate::shared().slidingViewController().underRightViewController());
    }
    std::vector<std::string> menuTitles() {
        std::vector<std::string> titles;
        for (const auto& option : menu().dataSourceItems()) {
            titles.push_back(option.title);
        }
        return titles;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
    // next statement.
    void openMenu() { ASSERT_EQ(dispatch(UiEvent::openMenu()), UiEventResult::handled); }
    // Selects the row with that title, as the guest does; the operation runs on the next turn.
    UiEventResult select(const std::string& title) {
        // The row index is the title's position in the current rows, so it follows the guest's
        // state. With "My Stay", "Reservations", "My Account", choosing "Reservations" dispatches
        // row 1 of section 0.
        auto titles = menuTitles();
        auto found = std::find(titles.begin(), titles.end(), title);
        EXPECT_NE(found, titles.end()) << title;
        return Window::shared().dispatch(
            UiEvent::selectRow("tableView", IndexPath{0, static_cast<int>(found - titles.begin())}));
    }
    std::string topScreenTitle() {
        ViewController* shown = Window::shared().rootViewController()->visibleViewController();
        return shown->title();
    }
};

// One guest state and the exact row titles, in order, that it should give.
struct MenuRowsCase {
    const char* name;
    bool hasCurrentStay;
    std::vector<OSTReservation> stored;
    // Without a value no session is stored at all, which stands for a signed-out guest.
    std::optional<std::string> authorizationType;
    std::vector<std::string> expected;
};

void PrintTo(const MenuRowsCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuRowsTest : public MenuTest, public ::testing::WithParamInterface<MenuRowsCase> {};

TEST_P(MenuRowsTest, ShowsTheRowsTheGuestsStateCallsFor) {
    const MenuRowsCase& c = GetParam();
    if (c.hasCurrentStay) {
        OSTAppStateManager::shared().setCurrentReservation(stay("1", "RESERVED"));
    }
    // Stores and session are set before the menu is opened, so the rows are checked as they stand
    // on opening.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(c.stored);
    if (c.authorizationType) {
        storeSession("session-1", *c.authorizationType);
    }

    openMenu();

    EXPECT_EQ(menuTitles(), c.expected);
}

const MenuRowsCase menuRowsCases[] = {
    {"SignedOut", false, {}, std::nullopt, {"App Settings"}},
    // Whatever a previous guest left behind is not offered without a session.
    {"SignedOutWithStaysStillHeld",
     true,
     {stay("1", "IN_HOUSE"), stay("2", "RESERVED")},
     std::nullopt,
     {"App Settings"}},
    {"MemberWithoutStays", false, {}, "veyra", {"My Account", "App Settings", "Logout"}},
    {"ConfirmationGuestNeverSeesMyAccount",
     true,
     {stay("1", "DUE_IN")},
     "confirmation",
     {"My Stay", "App Settings", "Logout"}},
    {"OneStayNotInHouseHasNoReservationsRow",
     false,
     {stay("1", "DUE_OUT")},
     "veyra",
     {"My Account", "App Settings", "Logout"}},
    {"OneStayInHouse",
     false,
     {stay("1", "IN_HOUSE")},
     "veyra",
     {"Reservations", "My Account", "App Settings", "Logout"}},
    {"TwoStaysWhateverTheirStatus",
     true,
     {stay("1", "CANCELLED"), stay("2", "RESERVED")},
     "veyra",
     {"My Stay", "Reservations", "My Account", "App Settings", "Logout"}},
    {"OtherAuthorizationTypeIsNoMember", false, {}, "Veyra", {"App Settings", "Logout"}},
};

INSTANTIATE_TEST_SUITE_P(States, MenuRowsTest, ::testing::ValuesIn(menuRowsCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MenuTest, RendersTheMenuOverTheSlidTopScreen) {
    // A current stay, two stored stays and a "veyra" session together bring out all five rows, so
    // the golden text covers the full menu.
    OSTAppStateManager::shared().setCurrentReservation(stay("1", "IN_HOUSE"));
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {stay("1", "IN_HOUSE"), stay("2", "RESERVED")});
    storeSession("session-1", "veyra");

    openMenu();

    expectMatchesGoldenText(renderUiStateText(snapshot()), "app/core/menu_open.txt");
}

TEST_F(MenuTest, RowsFollowStoredReservationsWhileTheMenuIsOpen) {
    storeSession("session-1", "confirmation");
    openMenu();
    ASSERT_EQ(menuTitles(), (std::vector<std::string>{"App Settings", "Logout"}));

    OSTAppStateManager::shared().setCurrentReservation(stay("1", "IN_HOUSE"));
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {stay("1", "IN_HOUSE")});
    NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                                      nlohmann::json{{"requestType", 0}});

    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"My Stay", "Reservations", "App Settings", "Logout"}));
    UiState state = snapshot();
    const auto& rows = state.sideMenu->menu->body.as<Table>()->sections.at(0).rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(cellName(rows[0].cell), "OSTMenuCell");
}

struct MenuOperationCase {
    const char* row;
    std::string expectedScreen;
    std::string expectedTitle;
};

void PrintTo(const MenuOperationCase& c, std::ostream* os) {
    *os << c.row;
}

class MenuOperationTest : public MenuTest, public ::testing::WithParamInterface<MenuOperationCase> {};

// The check is split around the drain: before it the marker is still on top and the menu open,
// after it the menu is closed and the new screen shown. Running the operation inside the selection
// would fail the first half.
TEST_P(MenuOperationTest, ClosesTheMenuAndReplacesTheTopScreenAfterTheSelection) {
    OSTAppStateManager::shared().setCurrentReservation(stay("1", "IN_HOUSE"));
    storeSession("session-1", "veyra");
    openMenu();

    EXPECT_EQ(select(GetParam().row), UiEventResult::handled);
    EXPECT_EQ(rootScreenName(), "ViewController") << "nothing happens within the selection itself";
    EXPECT_FALSE(AppDelegate::shared().isMenuClosed());

    mainQueue().drain();
    EXPECT_TRUE(AppDelegate::shared().isMenuClosed());
    EXPECT_EQ(rootScreenName(), GetParam().expectedScreen);
    EXPECT_EQ(topScreenTitle(), GetParam().expectedTitle);
}

// Only the rows that open a screen without a service call are listed; Reservations and Logout have
// tests of their own below.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuOperationTest,
    ::testing::Values(MenuOperationCase{"My Stay", "OSTMyStayViewController", "My Stay"},
                      MenuOperationCase{"My Account", "OSTMyAccountViewController", "My Account"},
                      MenuOperationCase{"App Settings", "OSTAppSettingsTableViewController", "App Settings"}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.row;
        // GoogleTest does not allow spaces in test names, so "My Stay" becomes "MyStay".
        std::erase(name, ' ');
        return name;
    });

TEST_F(MenuTest, AppSettingsScreenShowsTheMenuButton) {
    openMenu();
    select("App Settings");
    // The selection has only queued the change of screen; without this drain the snapshot would
    // still show the marker.
    mainQueue().drain();

    UiState state = snapshot();
    ASSERT_TRUE(state.screen && state.screen->navigationBar);
    EXPECT_EQ(state.screen->navigationBar->title, "App Settings");
    ASSERT_EQ(state.screen->navigationBar->rightItems.size(), 1u);
    EXPECT_EQ(state.screen->navigationBar->rightItems[0].id, "menuButton");
}

TEST_F(MenuTest, ReservationsRowFetchesUnderTheHudAndTheAppFlowShowsTheList) {
    TestHttpServer& server = useScriptedServer();
    scriptReservationsAndProperties(
        server,
        nlohmann::json::array({reservationJson("1", "OSTHBR", "IN_HOUSE", true),
                               reservationJson("2", "OSTHBR", "RESERVED", false)}),
        nlohmann::json::array({propertyJson("OSTHBR", "Ostrel Harbourline Grand")}));
    storeSession("session-1", "confirmation");
    OSTAppFlowManager::shared().startListeningForReservationsAndPropertiesPersistedNotification();
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {stay("1", "IN_HOUSE"), stay("2", "RESERVED")});
    openMenu();

    // Held, so that the answer cannot arrive before the indicator is looked at.
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(true);
    select("Reservations");
    mainQueue().drain();
    EXPECT_TRUE(OSTProgressHUD::isDisplayed());
    EXPECT_EQ(dispatch(UiEvent::closeMenu()), UiEventResult::refused);
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(false);

    runUntil([this] { return rootScreenName() == "OSTReservationsTableViewController"; });
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_TRUE(AppDelegate::shared().isMenuClosed());
    EXPECT_EQ(server.requestsTo("GET", "/v1/reservations").size(), 1u);
}

TEST_F(MenuTest, LogoutEndsTheSessionAtTheServiceAndShowsTheSignInScreen) {
    useSampleService();
    ASSERT_TRUE(signInMember());
    // The header value is copied before logging out, because logout removes it and the final check
    // needs the old value.
    std::string session =
        OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField("Authorization").value_or("");
    openMenu();

    select("Logout");
    runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });
    // The sign-in screen can appear before the service has answered. Waiting for the log entry
    // makes sure the session has ended there before the old value is tried again.
    runUntil([this] { return log().contains("The service ended the session"); });

    EXPECT_TRUE(AppDelegate::shared().isMenuClosed());
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_FALSE(OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField("Authorization"));

    // The service no longer accepts the old session.
    OSTHTTPSessionManager::sharedManager().setValue(session, "Authorization");
    // Empty until either callback runs, which is what the wait below looks for. The success
    // callback records 200, so an accepted session would show up as a mismatch with 401. Both
    // callbacks write to this local by reference, so it has to outlive the request.
    std::optional<int> refusal;
    OSTWebService::shared().fetchVYAccountAndOnSuccess(
        [&refusal](std::optional<OSTVYAccount>) { refusal = 200; },
        [&refusal](const OSTServiceError& error, bool) { refusal = error.statusCode; });
    runUntil([&refusal] { return refusal.has_value(); });
    EXPECT_EQ(refusal, 401);
}

}  // namespace
}  // namespace ost::test
