#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "core/OSTAnalytics.h"
#include "core/OSTAppStateManager.h"
#include "platform/NotificationCenter.h"
#include "platform/UrlOpener.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "support/GoldenText.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// Start-up, activation and the application object's hooks, against a scripted service.
class StartUpTest : public AppTest {
  protected:
    // Observing starts in the constructor, ahead of any launch in a test body, so the first load
    // is not missed. An announcement without a request type is recorded as -1, which no test
    // expects and which would therefore show up as a mismatch.
    StartUpTest() {
        NotificationCenter::shared().addObserver(
            OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, [this](const Notification& notification) {
                persistedRequestTypes.push_back(notification.userInfo.value("requestType", -1));
            });
    }

    // Two stays, neither due in: the app flow's choice depends on the request type alone.
    TestHttpServer& scriptTwoStays() {
        TestHttpServer& server = useScriptedServer();
        scriptReservationsAndProperties(
            server,
            nlohmann::json::array({reservationJson("1", "OSTHBR", "IN_HOUSE", true),
                                   reservationJson("2", "OSTCPR", "RESERVED", false)}),
            nlohmann::json::array({propertyJson("OSTHBR", "Ostrel Harbourline Grand"),
                                   propertyJson("OSTCPR", "Ostrel Copperline Lodge")}));
        return server;
    }

    // Asking for the scripted server again is expected to return the one already in use with its
    // recorded requests, so these counts cover the whole test so far.
    std::size_t reservationFetches() { return scriptedRequests("GET", "/v1/reservations"); }
    std::size_t scriptedRequests(const std::string& method, const std::string& path) {
        return useScriptedServer().requestsTo(method, path).size();
    }

    // One entry per persisted load, in order. A cold launch appears as 3 and a load in the
    // foreground as 0, so {3, 0} means a start followed by a return. It stays empty when a load
    // fails.
    std::vector<int> persistedRequestTypes;
};

TEST_F(StartUpTest, LaunchWithoutSessionShowsTheSignInScreenAndFetchesNothing) {
    scriptTwoStays();
    // The two steps are called one by one here, not through launch(), because the state between
    // them is what the first checks look at.
    AppDelegate& appDelegate = AppDelegate::shared();

    ASSERT_TRUE(appDelegate.applicationDidFinishLaunching());
    // The plain start screen, until activation.
    EXPECT_EQ(rootScreenName(), "ViewController");
    EXPECT_EQ(Window::shared().rootViewController()->backgroundColor(), ost_systemBackgroundColor());
    EXPECT_TRUE(Window::shared().isKeyWindow());
    EXPECT_TRUE(Window::shared().isVisible());
    EXPECT_EQ(appDelegate.loadingViewLocationType(), OSTRequestType::coldLaunch);
    EXPECT_TRUE(OSTHTTPRequestLogger::shared().isLogging());
    EXPECT_TRUE(OSTAnalytics::shared().isDebugLogging());
    EXPECT_TRUE(OSTAnalytics::shared().isCollectingLifecycleData());
    EXPECT_TRUE(log().contains("applicationDidFinishLaunching [Line "));
    EXPECT_TRUE(log().contains(appDelegate.sqliteStorePath()));
    EXPECT_EQ(appDelegate.sqliteStorePath(), (context().documentsDirectory() / "qln.sqlite").string());

    // Without a stored session, activation replaces the start screen by sign-in and skips the
    // loading screen.
    appDelegate.applicationDidBecomeActive();
    settle();
    EXPECT_TRUE(appDelegate.applicationDidFinishLaunching()) << "a second launch changes nothing";

    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    EXPECT_TRUE(presentedScreenNames().empty());
    UiState state = snapshot();
    ASSERT_TRUE(state.sideMenu);
    EXPECT_FALSE(state.sideMenu->open);
    ASSERT_TRUE(state.lastTransition);
    // Meaningful because everything pending was settled above; a fetch that was still queued would
    // otherwise go unnoticed.
    EXPECT_EQ(reservationFetches(), 0u);
}

TEST_F(StartUpTest, LaunchWithSessionLoadsOverTheStartScreenWithColdLaunchRequestType) {
    scriptTwoStays();
    storeSession("session-123");
    AppDelegate& appDelegate = AppDelegate::shared();

    appDelegate.applicationDidFinishLaunching();
    appDelegate.applicationDidBecomeActive();
    // Runs just the queued main-thread work, which is enough to present the loading screen while
    // the service's answer is still outstanding. Settling here would risk passing that state.
    mainQueue().drain();

    // The loading screen is presented over the start screen, so the root does not change until the
    // load has finished.
    EXPECT_EQ(rootScreenName(), "ViewController");
    EXPECT_EQ(presentedScreenNames(), std::vector<std::string>{"OSTLoadingViewController"});
    EXPECT_TRUE(OSTProgressHUD::isDisplayed());
    expectMatchesGoldenText(renderUiStateText(snapshot()), "app/core/loading_screen.txt");
    // Nothing gets through the HUD, not even the side menu.
    EXPECT_EQ(dispatch(UiEvent::openMenu()), UiEventResult::refused);
    EXPECT_EQ(dispatch(UiEvent::tap("anything")), UiEventResult::refused);

    waitForLoadingScreenToFinish();

    // The type is fixed by the cold launch and travels with the load to the announcement.
    EXPECT_EQ(persistedRequestTypes, std::vector<int>{3});
    EXPECT_EQ(rootScreenName(), "OSTReservationsTableViewController");
    EXPECT_TRUE(presentedScreenNames().empty());
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    auto requests = useScriptedServer().requestsTo("GET", "/v1/reservations");
    // Stops the test before the element access below if there was no request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "session-123");
}

TEST_F(StartUpTest, ReturnToForegroundLoadsWithForegroundRequestTypeAndKeepsTheScreen) {
    scriptTwoStays();
    storeSession("session-123");
    AppDelegate& appDelegate = launch();
    waitForLoadingScreenToFinish();
    // Kept as a pointer so the final check compares the very same object. A rebuilt screen of the
    // same class would pass a comparison by name but lose what the guest was doing.
    ViewController* shownBefore = Window::shared().rootViewController()->visibleViewController();

    // Leaving the foreground is what switches the type, so the activation that follows already
    // loads as a return and not as a launch.
    appDelegate.applicationWillResignActive();
    EXPECT_EQ(appDelegate.loadingViewLocationType(), OSTRequestType::foreground);
    appDelegate.applicationDidBecomeActive();
    mainQueue().drain();
    EXPECT_EQ(presentedScreenNames(), std::vector<std::string>{"OSTLoadingViewController"});
    waitForLoadingScreenToFinish();

    // The first entry belongs to the launch, the second to the return.
    EXPECT_EQ(persistedRequestTypes, (std::vector<int>{3, 0}));
    EXPECT_EQ(Window::shared().rootViewController()->visibleViewController(), shownBefore);
}

// The second activation arrives before the first load is answered. It must neither stack another
// loading screen nor send another request, hence the single fetch counted at the end.
TEST_F(StartUpTest, ActivationWhileLoadingLeavesOneLoadingScreen) {
    TestHttpServer& server = scriptTwoStays();
    storeSession("session-123");
    AppDelegate& appDelegate = launch();

    appDelegate.applicationWillResignActive();
    appDelegate.applicationDidBecomeActive();
    mainQueue().drain();

    EXPECT_EQ(presentedScreenNames(), std::vector<std::string>{"OSTLoadingViewController"});
    waitForLoadingScreenToFinish();
    EXPECT_EQ(server.requestsTo("GET", "/v1/reservations").size(), 1u);
    EXPECT_EQ(rootScreenName(), "OSTReservationsTableViewController");
}

// The way in which the first load goes wrong, given as the status the service answers with.
struct FailedLoadingCase {
    const char* name;
    int status;  // 0: nothing listens
};

void PrintTo(const FailedLoadingCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits the observer, so the test can also show that a refused load announces nothing.
class FailedLoadingTest : public StartUpTest, public ::testing::WithParamInterface<FailedLoadingCase> {};

TEST_P(FailedLoadingTest, EndsOnTheSignInScreenWithTheSessionCleared) {
    if (GetParam().status == 0) {
        useUnreachableService();
    } else {
        useScriptedServer().on("GET", "/v1/reservations",
                               TestHttpServer::Response{GetParam().status, R"({"error":"no"})"});
    }
    storeSession("stale-session");
    launch();

    waitForLoadingScreenToFinish();
    runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });

    // The loading screen is gone; only the sign-in screen's word on why is over it.
    runUntil([this] { return !presentedScreenNames().empty(); });
    UiState state = snapshot();
    ASSERT_NE(state.alertOnTop(), nullptr);
    EXPECT_EQ(state.alertOnTop()->message, "Your session has ended. Please sign in again.");
    EXPECT_EQ(presentedScreenNames().size(), 1u);
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_TRUE(persistedRequestTypes.empty());
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
}

// Other failures keep the session and show the stored data: OfflineActivationTest.
INSTANTIATE_TEST_SUITE_P(Causes, FailedLoadingTest,
                         ::testing::Values(FailedLoadingCase{"SessionRefused", 401}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The payload of a fired reminder and whether it should lead to a fetch.
struct ReminderCase {
    const char* name;
    nlohmann::json userInfo;
    bool fetches;
};

void PrintTo(const ReminderCase& c, std::ostream* os) {
    *os << c.name;
}

class ReminderHandlingTest : public StartUpTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(ReminderHandlingTest, FetchesOnlyForCheckInCheckOutReminders) {
    scriptTwoStays();
    AppDelegate& appDelegate = launch();
    settle();
    // Checked so that the change to foreground below can be credited to the reminder.
    ASSERT_EQ(appDelegate.loadingViewLocationType(), OSTRequestType::coldLaunch);

    // The fire date is the current time, so the reminder is due at once and the clock need not
    // move.
    localNotifications().schedule(LocalNotification{clock().now(), "Reminder", GetParam().userInfo});
    EXPECT_EQ(localNotifications().fireDue(clock().now()), 1);
    // The type changes for each reminder, including those that lead to no fetch.
    EXPECT_EQ(appDelegate.loadingViewLocationType(), OSTRequestType::foreground);

    // A fetch can be awaited by its announcement, but its absence cannot. The other branch
    // therefore lets everything settle and then counts. There is no session, so the launch itself
    // adds nothing to that count.
    if (GetParam().fetches) {
        runUntil([this] { return !persistedRequestTypes.empty(); });
        EXPECT_EQ(persistedRequestTypes, std::vector<int>{0});
        EXPECT_TRUE(log().contains("Fetched reservations and properties from didReceiveLocalNotification"));
    } else {
        settle();
        EXPECT_EQ(reservationFetches(), 0u);
    }
    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController") << "a reminder alone changes no screen";
}

// Apart from the one matching type, the cases cover payloads that must be tolerated: another type,
// a number where text is expected, an object without the key, and null in place of an object.
INSTANTIATE_TEST_SUITE_P(
    UserInformation, ReminderHandlingTest,
    ::testing::Values(ReminderCase{"CheckInCheckOut",
                                   {{"OSTNotificationType", "OSTCheckInCheckOutEligibleNotification"}},
                                   true},
                      ReminderCase{"OtherType", {{"OSTNotificationType", "OSTWelcomeNotification"}}, false},
                      ReminderCase{"NotText", {{"OSTNotificationType", 1}}, false},
                      ReminderCase{"NoType", {{"something", "else"}}, false},
                      ReminderCase{"None", nullptr, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Unlike a load at activation, a fetch started by a reminder runs without a loading screen, so its
// failure has no screen to leave and shows only in the log.
TEST_F(StartUpTest, FailedReminderFetchOnlyLogs) {
    useScriptedServer().on("GET", "/v1/reservations", TestHttpServer::Response{503, "{}"});
    AppDelegate& appDelegate = launch();
    settle();

    // The hook is called directly, without going through the schedule, since delivery is not what
    // is tested here.
    appDelegate.applicationDidReceiveLocalNotification(LocalNotification{
        clock().now(), "", {{"OSTNotificationType", "OSTCheckInCheckOutEligibleNotification"}}});
    // The log line is the one visible sign that the failure has been handled, so it serves as the
    // condition to wait for. The text stops before the error's own wording.
    runUntil([this] {
        return log().contains(
            "Error fetching reservations and properties from didReceiveLocalNotification. Error: ");
    });

    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    EXPECT_TRUE(presentedScreenNames().empty());
}

TEST_F(StartUpTest, DeviceTokenGoesToTheServiceWhateverThePermissionAnswer) {
    TestHttpServer& server = useScriptedServer();
    server.on("POST", "/v1/notifications/registration", TestHttpServer::Response{200, "{}"});
    // Set before the launch because that is when permission is asked for. The refusal must not
    // hold back the token.
    localNotifications().setPermissionAnswer(false);

    launch();
    // The first registration comes from the launch alone; the test has not asked for a token yet.
    runUntil([&server] { return !server.requestsTo("POST", "/v1/notifications/registration").empty(); });
    EXPECT_EQ(localNotifications().permissionRequestCount(), 1);

    // Each token the platform delivers is sent again, signed in or not.
    remoteNotifications().registerForRemoteNotifications();
    runUntil([&server] { return server.requestsTo("POST", "/v1/notifications/registration").size() == 2; });
    // The last request is the one caused by the second delivery. A missing key reads as an empty
    // string and fails the comparison instead of throwing.
    auto body = server.requestsTo("POST", "/v1/notifications/registration").back().json();
    EXPECT_EQ(body.value("device_token", ""), OSTWebService::deviceTokenText(remoteNotifications().token()));
}

TEST_F(StartUpTest, NewTopScreenWaitsForTheMenuToClose) {
    scriptTwoStays();
    AppDelegate& appDelegate = launch();
    settle();
    // The menu has to be fully open first, hence the drain; with a closed menu there would be
    // nothing to wait for.
    appDelegate.toggleMenu();
    mainQueue().drain();
    ASSERT_FALSE(appDelegate.isMenuClosed());

    auto settings = std::make_unique<ViewController>();
    settings->setTitle("Next");
    settings->setOst_displaysMenuButton(true);
    // Ownership of the new screen passes to the application object, which has to keep it until the
    // menu has closed. The menu reports closed at once, while the root changes only when the queue
    // is drained.
    appDelegate.setTopViewController(std::move(settings));

    EXPECT_TRUE(appDelegate.isMenuClosed());
    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController") << "shown only once the menu has closed";
    mainQueue().drain();

    UiState state = snapshot();
    ASSERT_TRUE(state.screen);
    EXPECT_EQ(state.screen->screen, "ViewController");
    // The screen becomes the root of a fresh stack; the sign-in screen is not left below it.
    EXPECT_EQ(state.screen->stack, std::vector<std::string>{"ViewController"});
    ASSERT_TRUE(state.screen->navigationBar);
    // The bar item comes from the display flag set above, as the test adds no item itself.
    ASSERT_EQ(state.screen->navigationBar->rightItems.size(), 1u);
    EXPECT_EQ(state.screen->navigationBar->rightItems[0].id, "menuButton");
    ASSERT_TRUE(state.lastTransition);
    EXPECT_EQ(state.lastTransition->kind, TransitionKind::crossDissolve);
    EXPECT_DOUBLE_EQ(state.lastTransition->duration, 0.3);

    // The menu button toggles the menu through the application object.
    EXPECT_EQ(dispatch(UiEvent::tapBarButton("menuButton")), UiEventResult::handled);
    EXPECT_FALSE(appDelegate.isMenuClosed());
    appDelegate.toggleMenu();
    EXPECT_TRUE(appDelegate.isMenuClosed());
}

TEST_F(StartUpTest, NetworkLossAlertIsShownEachTimeTheNetworkGoes) {
    scriptTwoStays();
    launch();
    settle();

    // Two rounds show that dismissing the alert does not silence it for the next loss.
    for (int loss = 0; loss < 2; ++loss) {
        reachability().setStatus(ReachabilityStatus::notReachable);
        mainQueue().drain();
        UiState state = snapshot();
        const AlertState* alert = state.alertOnTop();
        ASSERT_NE(alert, nullptr) << "loss " << loss;
        EXPECT_EQ(alert->title, "Error");
        EXPECT_EQ(alert->message, "Network Unavailable.");
        ASSERT_EQ(alert->actions.size(), 1u);
        EXPECT_EQ(alert->actions[0].title, "OK");
        // While the alert is on top, input for the screen below is refused; only the alert's own
        // action gets through.
        EXPECT_EQ(dispatch(UiEvent::tap("signInButton")), UiEventResult::refused);
        EXPECT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        EXPECT_TRUE(presentedScreenNames().empty());
        // The network has to return before the next round, so that setting notReachable again is a
        // real change of status.
        reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
        mainQueue().drain();
    }
}

TEST_F(StartUpTest, AnswerArrivingWhileTheNetworkIsAwayWaitsUnderTheAlert) {
    TestHttpServer& server = scriptTwoStays();
    TestHttpServer::Response slow{200,
                                  nlohmann::json::array({reservationJson("1", "OSTHBR", "IN_HOUSE", true),
                                                         reservationJson("2", "OSTCPR", "RESERVED", false)})
                                      .dump()};
    // The delay leaves time to report the network as lost after the request has gone out but
    // before its answer arrives.
    slow.delay = std::chrono::milliseconds(300);
    // Scripts the route again with the same two stays, so the delay is the only difference from
    // the other tests.
    server.on("GET", "/v1/reservations", slow);
    storeSession("session-123");
    launch();

    reachability().setStatus(ReachabilityStatus::notReachable);
    // Runs past the point where the answer would normally be handled. The loading screen stays
    // below the alert, and nothing has been persisted.
    settle();
    EXPECT_EQ(presentedScreenNames(),
              (std::vector<std::string>{"OSTLoadingViewController", "AlertController"}));
    EXPECT_TRUE(persistedRequestTypes.empty()) << "the answer is held while the network is away";

    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    // The held answer is now processed and the loading screen leaves from beneath the alert,
    // without waiting for the guest to dismiss it.
    waitForLoadingScreenToFinish();
    EXPECT_EQ(persistedRequestTypes, std::vector<int>{3});
    EXPECT_EQ(presentedScreenNames(), std::vector<std::string>{"AlertController"}) << "the alert stays";
    // The alert outlives the outage that caused it and goes only when answered; the stays are
    // already in place behind it.
    EXPECT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    EXPECT_EQ(rootScreenName(), "OSTReservationsTableViewController");
}

TEST_F(StartUpTest, AddressesTheAppOpensReachTheWindow) {
    launch();
    UrlOpener& opener = UrlOpener::shared();

    // The result tells whether the address was accepted. The second one is refused and must appear
    // in neither list below.
    EXPECT_TRUE(opener.openURL("telprompt:18005550142"));
    EXPECT_FALSE(opener.openURL("gopher://old.example"));

    EXPECT_EQ(urlOpener().openedURLs(), std::vector<std::string>{"telprompt:18005550142"});
    // The snapshot has to carry the address as well, since that is how it gets from the opener to
    // whoever renders the window.
    EXPECT_EQ(snapshot().handedOffAddresses, std::vector<std::string>{"telprompt:18005550142"});
}

}  // namespace
}  // namespace ost::test
