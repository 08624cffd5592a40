#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/RecordMapping.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTServiceSettings.h"
#include "service/OSTWebService.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// A guest with a stored session and stored stays opens the app while the service cannot be reached
// or answers badly: the guest keeps the session and sees the stored stays, marked as possibly out of
// date, and the app fetches again by itself when the network comes back.
class OfflineActivationTest : public AppTest {
  protected:
    // Subscribing in the constructor means that notifications are recorded from before launch()
    // on, whichever test is running.
    OfflineActivationTest() {
        NotificationCenter::shared().addObserver(
            OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, [this](const Notification& notification) {
                // A notification without a request type is recorded as -1 instead of being
                // dropped, so the vector still grows by one for each notification.
                persistedRequestTypes.push_back(notification.userInfo.value("requestType", -1));
            });
    }

    // Serves both as the stored data and as the service's answer. The ids "1" and "2" are what
    // storedReservationIds() is compared with; the refetch later adds "3".
    nlohmann::json stays() {
        return nlohmann::json::array({reservationJson("1", "OSTHBR", "IN_HOUSE", true),
                                      reservationJson("2", "OSTCPR", "RESERVED", false)});
    }
    // Holds one hotel for each code used in stays(), so no stay lacks its property.
    nlohmann::json hotels() {
        return nlohmann::json::array({propertyJson("OSTHBR", "Ostrel Harbourline Grand"),
                                      propertyJson("OSTCPR", "Ostrel Copperline Lodge")});
    }

    // What an earlier run of the app left behind: a session, two stays and their hotels, and the
    // time they were fetched.
    void storeEarlierRun() {
        storeSession("session-123");
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
            recordsFromJson<OSTReservation>(stays()).value());
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(
            recordsFromJson<OSTProperty>(hotels()).value());
        // Written from the same lastUpdate that expectedNotice() formats, so the notice can only
        // match if the app reads this stored time back.
        context().preferences().setObject(OST_LAST_SUCCESSFUL_UPDATE, lastUpdate.secondsSince1970);
    }

    // Keeps the order in which the store returns the stays, and the comparisons depend on that
    // order. A stay without an id appears as "?", which makes a comparison fail where a skipped
    // entry might go unnoticed.
    std::vector<std::string> storedReservationIds() {
        std::vector<std::string> ids;
        for (const auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
            ids.push_back(reservation.reservationId.value_or("?"));
        }
        return ids;
    }

    static std::string expectedNotice() {
        return "This may be out of date. Last updated Thu, Mar 05, 2015 at 11:00\u00A0am.";
    }

    Date lastUpdate = Date::fromSeconds(1425571200);  // 2015-03-05 11:00 in New York
    // Request types in order of arrival. It stays empty for as long as no fetch has been
    // persisted.
    std::vector<int> persistedRequestTypes;
};

// One way for the fetch to fail. The arrange function runs after the earlier run is stored and
// just before launch(), and may change the server's answers, the service settings or the
// reachability.
struct FailureCase {
    const char* name;
    std::function<void(OfflineActivationTest&, TestHttpServer&)> arrange;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name in its messages.
// Without it the struct would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The using declarations make two inherited helpers public, because the lambdas in the parameter
// list are not members of the fixture and could not call them otherwise.
class FailedActivationTest : public OfflineActivationTest, public ::testing::WithParamInterface<FailureCase> {
  public:
    using OfflineActivationTest::reachability;
    using OfflineActivationTest::useUnreachableService;
};

TEST_P(FailedActivationTest, KeepsTheSessionAndShowsTheStoredStaysUntilTheNetworkReturns) {
    TestHttpServer& server = useScriptedServer();
    storeEarlierRun();
    GetParam().arrange(*this, server);
    auto started = std::chrono::steady_clock::now();
    launch();

    waitForLoadingScreenToFinish();
    runUntil([this] { return rootScreenName() == "OSTReservationsTableViewController"; });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5))
        << "nothing waits for the network to come back";
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_TRUE(persistedRequestTypes.empty());
    EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn()) << "only a refused session signs the guest out";
    EXPECT_EQ(storedReservationIds(), (std::vector<std::string>{"1", "2"}));
    UiState state = snapshot();
    ASSERT_TRUE(state.notice.has_value());
    EXPECT_EQ(*state.notice, expectedNotice());
    EXPECT_EQ(state.alertOnTop(), nullptr);
    // The stored stays can be opened.
    EXPECT_EQ(dispatch(UiEvent::openMenu()), UiEventResult::handled);

    // The service answers again and the network comes back: the app fetches by itself.
    OSTServiceSettings::shared().serviceRoot = server.root();
    nlohmann::json fresh = stays();
    fresh.push_back(reservationJson("3", "OSTHBR", "RESERVED", false));
    scriptReservationsAndProperties(server, fresh, hotels());
    reachability().setStatus(ReachabilityStatus::notReachable);
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    runUntil([this] { return !persistedRequestTypes.empty(); });
    EXPECT_EQ(persistedRequestTypes,
              std::vector<int>{static_cast<int>(OSTDataFreshness::refetchRequestType)});
    EXPECT_EQ(storedReservationIds(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(snapshot().notice.has_value());
    EXPECT_EQ(rootScreenName(), "OSTReservationsTableViewController") << "the refetch changes no screen";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedActivationTest,
    ::testing::Values(
        FailureCase{
            "ServerError",
            [](OfflineActivationTest&, TestHttpServer& server) {
                server.on("GET", "/v1/reservations", TestHttpServer::Response{500, R"({"error":"no"})"});
            }},
        FailureCase{"Unavailable",
                    [](OfflineActivationTest&, TestHttpServer& server) {
                        server.on("GET", "/v1/reservations", TestHttpServer::Response{503, ""});
                    }},
        FailureCase{"NotJson",
                    [](OfflineActivationTest&, TestHttpServer& server) {
                        server.on("GET", "/v1/reservations",
                                  TestHttpServer::Response{200, "<html>busy</html>", "text/html"});
                    }},
        FailureCase{"TimedOut",
                    [](OfflineActivationTest&, TestHttpServer& server) {
                        OSTServiceSettings::shared().requestTimeoutSeconds = 0.5;
                        server.on(
                            "GET", "/v1/reservations",
                            TestHttpServer::Response{200, "[]", "application/json", std::chrono::seconds(3)});
                    }},
        FailureCase{"NoService",
                    [](OfflineActivationTest& test, TestHttpServer&) {
                        static_cast<FailedActivationTest&>(test).useUnreachableService();
                    }},
        FailureCase{"NetworkOff",
                    [](OfflineActivationTest& test, TestHttpServer&) {
                        static_cast<FailedActivationTest&>(test).reachability().setStatus(
                            ReachabilityStatus::notReachable);
                    }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Starts from the same stored state as the failures above, so the different ending is due to the
// 401 alone.
TEST_F(OfflineActivationTest, ARefusedSessionEndsOnTheSignInScreenWithTheSessionCleared) {
    TestHttpServer& server = useScriptedServer();
    storeEarlierRun();
    server.on("GET", "/v1/reservations", TestHttpServer::Response{401, R"({"error":"session"})"});
    launch();

    waitForLoadingScreenToFinish();
    runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });
    // The sign-in screen may be up before the rest of the sign-out has run, so the remaining work
    // is finished before the store is read.
    settle();
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_FALSE(snapshot().notice.has_value());
    EXPECT_TRUE(storedReservationIds().empty()) << "signing out wipes the stored data";
}

// The launch succeeds first and shows no notice. Whatever notice appears later therefore comes
// from the return to the foreground.
TEST_F(OfflineActivationTest, ReturningToTheForegroundOfflineKeepsTheScreenAndMarksItOutOfDate) {
    TestHttpServer& server = useScriptedServer();
    scriptReservationsAndProperties(server, stays(), hotels());
    storeSession("session-123");
    AppDelegate& appDelegate = launch();
    waitForLoadingScreenToFinish();
    ASSERT_EQ(rootScreenName(), "OSTReservationsTableViewController");
    EXPECT_FALSE(snapshot().notice.has_value());
    // Kept to compare addresses later: a rebuilt list would have the same screen name but would be
    // another object.
    ViewController* shownBefore = Window::shared().rootViewController()->visibleViewController();

    appDelegate.applicationWillResignActive();
    reachability().setStatus(ReachabilityStatus::notReachable);
    // Delivers the loss of the network while the app is inactive, so that the activation already
    // finds it gone.
    mainQueue().drain();
    appDelegate.applicationDidBecomeActive();
    waitForLoadingScreenToFinish();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_EQ(Window::shared().rootViewController()->visibleViewController(), shownBefore);
    // Only the presence is checked. The last update here is the fetch made at launch, not the
    // fixture's lastUpdate, so expectedNotice() would not apply.
    EXPECT_TRUE(snapshot().notice.has_value());
    EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_EQ(storedReservationIds(), (std::vector<std::string>{"1", "2"}));
}

// Signing in takes two requests: the POST hands out a session, then the fetch of the stays fails
// with 500. With no stored stays to show, the app gives the new session up, whereas a guest with
// stored stays keeps theirs after the same 500.
TEST_F(OfflineActivationTest, FailedFetchAfterSignInSaysSoOnAFreshSignInScreen) {
    TestHttpServer& server = useScriptedServer();
    server.on("POST", "/v1/session", TestHttpServer::Response{200, R"({"session_id":"fresh"})"});
    server.on("GET", "/v1/reservations", TestHttpServer::Response{500, R"({"error":"no"})"});
    launch();
    settle();
    ASSERT_EQ(rootScreenName(), "OSTLoginTableViewController");
    ASSERT_EQ(dispatch(UiEvent::typeText("usernameTextField", "liora.castellan")), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::typeText("passwordTextField", "harbour-lights")), UiEventResult::handled);
    // The root screen has the same name before and after the failure, so only the address tells
    // the fresh sign-in screen from this one.
    auto* firstScreen = Window::shared().rootViewController()->visibleViewController();
    ASSERT_EQ(dispatch(UiEvent::tap("signInButton")), UiEventResult::handled);

    // Both conditions are needed: an alert alone could still belong to the old screen, and a new
    // screen alone may not have its alert yet.
    runUntil([&] {
        UiState now = snapshot();
        return Window::shared().rootViewController()->visibleViewController() != firstScreen &&
               now.alertOnTop() != nullptr;
    });
    UiState state = snapshot();
    const AlertState* alert = state.alertOnTop();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, OSTLoginTableViewController::reservationsNotLoadedTitle);
    EXPECT_EQ(alert->message, OSTLoginTableViewController::reservationsNotLoadedMessage);
    ASSERT_EQ(alert->actions.size(), 1u);
    EXPECT_EQ(alert->actions[0].title, "OK");
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn()) << "nothing is left half signed in";
    EXPECT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    UiState afterOk = snapshot();
    EXPECT_EQ(afterOk.alertOnTop(), nullptr);
}

}  // namespace
}  // namespace ost::test
