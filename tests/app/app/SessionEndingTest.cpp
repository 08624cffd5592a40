// Which failures end the guest's session. Sign-out always ends it on the phone, whatever the service
// answers; on every other path only the service's refusal of the session (401) does, and any other
// failure keeps the session, the stored stays and the reminders.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/OSTMenuTableViewController.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTItem.h"
#include "model/OSTReservation.h"
#include "reservations/OSTMyAccountViewController.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// One value serves the stored session, the keychain check and the expected Authorization header,
// which is the bare id without a prefix.
constexpr const char* kSession = "session-1";

// The checked-in flag follows from the status: "IN_HOUSE" gives a stay that is checked in,
// "RESERVED" one that is not.
OSTReservation stay(const std::string& id, const std::string& status, Date checkoutEligible) {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.tesselCode = "OSTHBR";
    reservation.status = status;
    reservation.isCheckedIn = status == "IN_HOUSE";
    reservation.checkoutEligible = checkoutEligible;
    return reservation;
}

// A signed-in member with two stays, their reminders and the notification switches, over a plain
// screen in the application object's container.
class SessionEndingTest : public AppTest {
  protected:
    void SetUp() override {
        storeSession(kSession, "veyra");
        // Launched, so that the out-of-date notice reaches the window; not activated, so no loading screen.
        AppDelegate::shared().applicationDidFinishLaunching();
        auto marker = std::make_unique<ViewController>();
        marker->setTitle("Marker");
        AppDelegate::shared().setTopViewController(std::move(marker));
        mainQueue().drain();

        OSTNotificationManager::shared().setNotificationTypesAfterLogin();
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
            {stay("1", "IN_HOUSE", clock().now() + 3600), stay("2", "RESERVED", clock().now() + 7200)});
        OSTNotificationManager::shared().resetCheckInAndCheckOutLocalNotifications();
        ASSERT_EQ(localNotifications().scheduled().size(), 2u);
        OSTAppStateManager::shared().setCurrentReservation(stay("1", "IN_HOUSE", clock().now() + 3600));
        OSTProperty hotel;
        hotel.tesselCode = "OSTHBR";
        OSTAppStateManager::shared().setCurrentProperty(hotel);
    }

    std::vector<std::string> menuTitles() {
        auto& menu = dynamic_cast<OSTMenuTableViewController&>(
            *AppDelegate::shared().slidingViewController().underRightViewController());
        menu.setupDataSource();
        std::vector<std::string> titles;
        for (const auto& option : menu.dataSourceItems()) {
            titles.push_back(option.title);
        }
        return titles;
    }

    void expectSignedInWithEverythingKept() {
        drainQueues();
        EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn());
        EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2), kSession);
        EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
        EXPECT_EQ(localNotifications().scheduled().size(), 2u);
        EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(), 2u);
        EXPECT_TRUE(OSTAppStateManager::shared().currentReservation().has_value());
        EXPECT_NE(rootScreenName(), "OSTLoginTableViewController");
    }

    void expectEverythingOnThePhoneWiped() {
        drainQueues();
        context().backgroundQueue().waitUntilIdle();
        EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
        EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
        EXPECT_FALSE(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2));
        EXPECT_FALSE(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY));
        EXPECT_FALSE(context().preferences().objectForKey("checkInCheckOut"));
        EXPECT_TRUE(localNotifications().scheduled().empty());
        EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
        // Nothing of the guest's stay is left in memory, nor offered by the menu.
        EXPECT_FALSE(OSTAppStateManager::shared().currentReservation().has_value());
        EXPECT_FALSE(OSTAppStateManager::shared().currentProperty().has_value());
        EXPECT_EQ(menuTitles(), std::vector<std::string>{"App Settings"});
        UiState state = snapshot();
        const AlertState* alert = state.alertOnTop();
        EXPECT_TRUE(alert == nullptr || alert->title != "Unable to logout") << alert->title;
    }

    // The sign-in screen in front, saying why, with nothing of the ended session left over it.
    void expectSessionEndedAlertAlone() {
        runUntil([this] {
            UiState state = snapshot();
            return state.alertOnTop() != nullptr;
        });
        UiState state = snapshot();
        const AlertState* alert = state.alertOnTop();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "Session Ended");
        EXPECT_EQ(alert->message, "Your session has ended. Please sign in again.");
        std::vector<std::string> presented = presentedScreenNames();
        EXPECT_EQ(presented.size(), 1u) << "only the alert is presented";
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        UiState after = snapshot();
        EXPECT_EQ(after.alertOnTop(), nullptr);
        EXPECT_EQ(rootScreenName(), "OSTLoginTableViewController");
    }
};

// --- A refused session on every call made with it

struct EndpointCase {
    const char* name;
    const char* method;
    const char* path;
    std::function<void(OSTWebService&)> call;  // with callbacks that only note they ran
};

void PrintTo(const EndpointCase& c, std::ostream* os) {
    *os << c.name;
}

OSTReservation stayToCall() {
    OSTReservation reservation = stay("1", "IN_HOUSE", Date{});
    reservation.reservationNameId = "name-1";
    reservation.guestName = "Mara Quill";
    return reservation;
}

const auto anyFailure = [](const OSTServiceError&, bool, auto&&...) {};

const std::vector<EndpointCase>& endpointCases() {
    static const std::vector<EndpointCase> cases{
        {"Reservations", "GET", "/v1/reservations",
         [](OSTWebService& s) {
             s.fetchReservationsAndPropertiesWithRequestType(OSTRequestType::foreground, {}, anyFailure);
         }},
        {"PropertiesSearch", "POST", "/v1/properties/search",
         [](OSTWebService& s) {
             s.fetchPropertiesWithTesselCodes({"OSTHBR"}, OSTRequestType::foreground, {}, anyFailure);
         }},
        {"Account", "GET", "/v1/vy/summary",
         [](OSTWebService& s) { s.fetchVYAccountAndOnSuccess({}, anyFailure); }},
        {"NotificationPreference", "PUT", "/v1/notifications/preferences",
         [](OSTWebService& s) { s.updateNotificationPreferenceFor("welcome", false, {}, anyFailure); }},
        {"Catalogue", "GET", "/v1/properties/OSTHBR/items",
         [](OSTWebService& s) { s.fetchCategorizedItemsWithTesselCode("OSTHBR", {}, anyFailure); }},
        {"ItemRequest", "POST", "/v1/properties/OSTHBR/stays/name-1/items",
         [](OSTWebService& s) {
             OSTItem item;
             item.tesselCode = "OSTHBR";
             item.code = "TOWELS";
             s.requestItem(item, 1, "", "name-1", {}, anyFailure);
         }},
        {"ItemRequests", "GET", "/v1/properties/OSTHBR/stays/name-1/items",
         [](OSTWebService& s) { s.getItemRequestsForTesselCode("OSTHBR", "name-1", anyFailure); }},
        {"AvailableRooms", "GET", "/v1/properties/OSTHBR/reservations/name-1/rooms",
         [](OSTWebService& s) { s.fetchAvailableRoomsWithReservation(stayToCall(), {}, anyFailure); }},
        {"CheckIn", "POST", "/v1/properties/OSTHBR/reservations/name-1/checkin",
         [](OSTWebService& s) { s.checkInForTesselCode("OSTHBR", "name-1", std::nullopt, {}, anyFailure); }},
        {"CheckOut", "PUT", "/v1/properties/OSTHBR/reservations/name-1/checkout",
         [](OSTWebService& s) { s.checkOutForTesselCode("OSTHBR", "name-1", 0, {}, anyFailure); }},
        {"Valet", "POST", "/v1/properties/OSTHBR/valet_requests",
         [](OSTWebService& s) {
             s.requestValetServiceWithTicketNumber("A12", stayToCall(), {}, anyFailure);
         }},
        {"RoomCharges", "GET", "/v1/stays/name-1/folio",
         [](OSTWebService& s) { s.fetchRoomChargesForReservation(stayToCall(), {}, anyFailure); }},
        {"Luggage", "POST", "/v1/properties/OSTHBR/luggage_requests",
         [](OSTWebService& s) {
             s.luggageAssitanceWithTesselCode("OSTHBR", "Mara Quill", "418", "", {}, anyFailure);
         }},
        {"Taxi", "POST", "/v1/properties/OSTHBR/taxi_requests",
         [](OSTWebService& s) {
             s.requestTaxiWithTesselCode("OSTHBR", "Mara Quill", "418", "2015-03-05T10:00:00-05:00", {},
                                         anyFailure);
         }},
        {"BeaconDetection", "POST", "/v1/ibeacons/detect",
         [](OSTWebService& s) { s.notifyDetectionOfBeaconWithUUID("uuid", "1", "2", {}, anyFailure); }},
    };
    return cases;
}

class RefusedSessionTest : public SessionEndingTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(RefusedSessionTest, EndsTheSessionAndAsksTheGuestToSignInAgain) {
    const EndpointCase& c = GetParam();
    TestHttpServer& server = useScriptedServer();
    server.on(c.method, c.path, TestHttpServer::Response{401, R"({"error":"unknown session"})"});
    // A modal screen of the ended session, which must not stay over the sign-in screen.
    Window::shared().present(Window::shared().rootViewController(), std::make_unique<ViewController>(), false,
                             {});
    drainQueues();

    c.call(OSTWebService::shared());
    runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });
    ASSERT_EQ(server.requestsTo(c.method, c.path).size(), 1u) << "the call under test went out";
    expectEverythingOnThePhoneWiped();
    expectSessionEndedAlertAlone();
}

INSTANTIATE_TEST_SUITE_P(Endpoints, RefusedSessionTest, ::testing::ValuesIn(endpointCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SessionEndingTest, AWrongPasswordAtSignInIsNotTheEndOfASession) {
    TestHttpServer& server = useScriptedServer();
    server.on("POST", "/v1/session", TestHttpServer::Response{401, R"({"error":"wrong password"})"});
    std::optional<int> status;
    OSTWebService::shared().authenticateWithVeyraNumber(
        "200145877", "wrong", {}, [&status](const OSTServiceError& error, bool, int statusCode) {
            EXPECT_FALSE(error.endsSession);
            status = statusCode;
        });
    runUntil([&status] { return status.has_value(); });
    EXPECT_EQ(status, 401);
    expectSignedInWithEverythingKept();
    UiState state = snapshot();
    EXPECT_EQ(state.alertOnTop(), nullptr);
}

TEST_F(SessionEndingTest, SeveralRefusedCallsEndTheSessionOnce) {
    TestHttpServer& server = useScriptedServer();
    server.on("GET", "/v1/vy/summary", TestHttpServer::Response{401, "{}"});
    server.on("GET", "/v1/stays/name-1/folio", TestHttpServer::Response{401, "{}"});
    int failures = 0;
    auto count = [&failures](const OSTServiceError& error, bool) { failures += error.endsSession ? 1 : 0; };
    OSTWebService::shared().fetchVYAccountAndOnSuccess({}, count);
    OSTWebService::shared().fetchRoomChargesForReservation(stayToCall(), {}, count);
    runUntil([&failures] { return failures == 2; });
    expectEverythingOnThePhoneWiped();
    expectSessionEndedAlertAlone();
}

// --- Sign-out

enum class SignOutService { answers, nothingListens, networkOff };

// The status is ignored when nothing listens. With the network off it is scripted as 0, but no
// request is expected to fetch it.
struct SignOutCase {
    const char* name;
    SignOutService service;
    int status;  // of the answer, when one comes
};

void PrintTo(const SignOutCase& c, std::ostream* os) {
    *os << c.name;
}

class SignOutTest : public SessionEndingTest, public ::testing::WithParamInterface<SignOutCase> {};

TEST_P(SignOutTest, WipesEverythingOnThePhoneWhateverTheServiceAnswers) {
    const SignOutCase& c = GetParam();
    // Stays null when nothing listens. The blocks at the end that read it run only for the two
    // other kinds of service.
    TestHttpServer* server = nullptr;
    if (c.service == SignOutService::nothingListens) {
        useUnreachableService();
    } else {
        server = &useScriptedServer();
        server->on("DELETE", "/v1/session", TestHttpServer::Response{c.status, R"({"error":"refused"})"});
    }
    // Losing the network raises an alert. It has to be answered before the menu is used, or it
    // would still be in front.
    if (c.service == SignOutService::networkOff) {
        reachability().setStatus(ReachabilityStatus::notReachable);
        // The guest is told the network is gone, and closes that first.
        runUntil([this] {
            UiState state = snapshot();
            return state.alertOnTop() != nullptr;
        });
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    }

    selectMenuRow("Logout");
    runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });
    // The phone is checked before the service's part is looked at, because the wipe must not
    // depend on any answer.
    expectEverythingOnThePhoneWiped();

    // The request may still be under way when the sign-in screen appears, so the requests are
    // counted only after one of the two log lines has marked its end, one for failure and one for
    // success.
    if (c.service == SignOutService::answers) {
        // The service heard of it once, with the session the phone had.
        runUntil(
            [this] { return log().contains("Could not logout") || log().contains("ended the session"); });
        auto deletes = server->requestsTo("DELETE", "/v1/session");
        // Fatal on purpose, as the next line reads the first element.
        ASSERT_EQ(deletes.size(), 1u);
        EXPECT_EQ(deletes[0].header("Authorization"), kSession);
    }
    if (c.service == SignOutService::networkOff) {
        // Gives a sign-out kept for later its chance to go out; settling then lets it arrive
        // before the requests are counted.
        reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
        settle();
        EXPECT_TRUE(server->requestsTo("DELETE", "/v1/session").empty())
            << "not sent again once the network is back";
        // A phone without a session must not refetch either, although the return of the network
        // sets off a fetch for a guest who is still signed in.
        EXPECT_TRUE(server->requestsTo("GET", "/v1/reservations").empty());
    }
}

// One accepted and two rejected answers, then two ways of getting none. All five cases end in the
// same state on the phone.
INSTANTIATE_TEST_SUITE_P(Answers, SignOutTest,
                         ::testing::Values(SignOutCase{"Accepted", SignOutService::answers, 204},
                                           SignOutCase{"ServerError", SignOutService::answers, 500},
                                           SignOutCase{"Refused", SignOutService::answers, 401},
                                           SignOutCase{"NothingListens", SignOutService::nothingListens, 0},
                                           SignOutCase{"Offline", SignOutService::networkOff, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- Failures on the other paths

enum class Path { menuReservations, myAccount, reminder };

// Lives in an unnamed namespace, so it does not clash with the struct of the same name in
// OfflineActivationTest.cpp.
struct FailureCase {
    const char* name;
    Path path;
    int status;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailurePathTest : public SessionEndingTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    // Only sets the path off. The failing answer arrives later, so the caller has to wait for its
    // effect.
    void start(Path path) {
        switch (path) {
            case Path::menuReservations:
                selectMenuRow("Reservations");
                break;
            case Path::myAccount:
                selectMenuRow("My Account");
                break;
            case Path::reminder:
                // The reminder is identified by its OSTNotificationType entry; its text is left
                // empty.
                AppDelegate::shared().applicationDidReceiveLocalNotification(LocalNotification{
                    clock().now(), "", {{"OSTNotificationType", "OSTCheckInCheckOutEligibleNotification"}}});
                break;
        }
    }
    // What the guest is told when the session is kept: the list from the store, the account
    // screen's own alert, or the out-of-date notice alone.
    bool failureShown(Path path) {
        UiState state = snapshot();
        switch (path) {
            case Path::menuReservations:
                // Both parts are needed: the notice could come up before the list has replaced the
                // marker screen, and the list could come up before its notice.
                return rootScreenName() == "OSTReservationsTableViewController" && state.notice.has_value();
            case Path::myAccount:
                return state.alertOnTop() != nullptr && state.alertOnTop()->title == "Oops!";
            case Path::reminder:
                return state.notice.has_value();
        }
        // Not reached for the three enumerators. The switch has no default, so compilers can warn
        // when a new path is added without a case.
        return false;
    }
};

TEST_P(FailurePathTest, OnlyARefusedSessionSignsTheGuestOut) {
    const FailureCase& c = GetParam();
    TestHttpServer& server = useScriptedServer();
    TestHttpServer::Response failure{c.status, R"({"error":"refused"})"};
    server.on("GET", "/v1/reservations", failure);
    server.on("GET", "/v1/vy/summary", failure);

    start(c.path);

    if (c.status == 401) {
        runUntil([this] { return rootScreenName() == "OSTLoginTableViewController"; });
        expectEverythingOnThePhoneWiped();
        expectSessionEndedAlertAlone();
    } else {
        runUntil([this, &c] { return failureShown(c.path); });
        expectSignedInWithEverythingKept();
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    }
}

// Every path is tried with a 503 and a 401, and the menu path also with a 500. The two outcomes
// are split by the 401 alone.
INSTANTIATE_TEST_SUITE_P(
    Paths, FailurePathTest,
    ::testing::Values(FailureCase{"MenuReservationsUnavailable", Path::menuReservations, 503},
                      FailureCase{"MenuReservationsServerError", Path::menuReservations, 500},
                      FailureCase{"MenuReservationsRefused", Path::menuReservations, 401},
                      FailureCase{"MyAccountUnavailable", Path::myAccount, 503},
                      FailureCase{"MyAccountRefused", Path::myAccount, 401},
                      FailureCase{"ReminderUnavailable", Path::reminder, 503},
                      FailureCase{"ReminderRefused", Path::reminder, 401}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Here no status ever arrives, so the app has to tell a missing answer from a refusal without a
// number to go by.
TEST_F(SessionEndingTest, MenuReservationsWithoutServiceKeepsTheGuestSignedIn) {
    useUnreachableService();

    selectMenuRow("Reservations");
    runUntil([this] { return rootScreenName() == "OSTReservationsTableViewController"; });

    expectSignedInWithEverythingKept();
    EXPECT_TRUE(snapshot().notice.has_value());
}

}  // namespace
}  // namespace ost::test
