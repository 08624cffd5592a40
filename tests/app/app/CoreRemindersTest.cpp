/*
 * Drives the reminder rebuild from both ends: stays go into the database, an announcement or a
 * changed switch triggers the notification manager, and the tests read back what the local
 * notification double has scheduled. The fixture sets up the preferences and the listening first,
 * so a test only has to store and announce. Times are compared as offsets from the test clock,
 * which has to stand still between storing and reading. The last two tests launch the whole
 * application, to count its observers across activations and to follow a fired reminder to the
 * requests it causes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "model/OSTReservation.h"
#include "platform/NotificationCenter.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

constexpr const char* checkInText = "You are eligible for check in. Would you like to check in now?";
constexpr const char* checkOutText = "You are eligible for check out. Would you like to check out now?";

// A moment passed as nullopt stays unset on the reservation, which is how a stay without a
// check-in or check-out reminder is described.
OSTReservation stayWithMoments(const std::string& id, std::optional<Date> checkIn,
                               std::optional<Date> checkOut) {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.status = "RESERVED";
    reservation.checkinEligible = checkIn;
    reservation.checkoutEligible = checkOut;
    return reservation;
}

// Reminders rebuilt from the stored reservations, as the activated app does it.
class RemindersTest : public AppTest {
  protected:
    // The tests announce through the notification center and do not call the manager's rebuild
    // themselves, so it has to be listening before the first storeAndAnnounce.
    void SetUp() override {
        OSTNotificationManager::shared().setNotificationTypesAfterLogin();
        OSTNotificationManager::shared().startListeningForNotifications();
    }

    // Storing comes before posting because the rebuild reads the database: announced first, it
    // would work from the previous set of stays. The tests read the schedule straight after this
    // returns, so they also rely on the observer having run by then.
    void storeAndAnnounce(const std::vector<OSTReservation>& reservations) {
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(reservations);
        NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                                          nlohmann::json{{"requestType", 0}});
    }

    // (seconds from now, text) of every scheduled reminder, in scheduling order.
    std::vector<std::pair<double, std::string>> scheduled() {
        std::vector<std::pair<double, std::string>> reminders;
        for (const auto& reminder : localNotifications().scheduled()) {
            // The offset is taken when this is called, not when the reminder was scheduled. A
            // reminder set for now + 60 reads as 60 here, but would read as 0 after the clock
            // advanced by 60.
            reminders.emplace_back(reminder.fireDate - clock().now(), reminder.alertBody);
        }
        return reminders;
    }

    Date now() { return clock().now(); }
};

// One stay's two moments and the reminders they should leave. An offset of 0 and an absent offset
// are different cases: the first is a moment right now, the second no moment.
struct MomentCase {
    const char* name;
    std::optional<double> checkInOffset;  // seconds from now; none: no moment
    std::optional<double> checkOutOffset;
    std::vector<std::pair<double, std::string>> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const MomentCase& c, std::ostream* os) {
    *os << c.name;
}

class ReminderMomentsTest : public RemindersTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(ReminderMomentsTest, SchedulesOneReminderPerMomentNotYetPast) {
    const MomentCase& c = GetParam();
    // The condition asks whether an offset is present, not whether it is nonzero, so 0 becomes a
    // moment equal to now.
    auto at = [this](std::optional<double> offset) {
        return offset ? std::optional<Date>(now() + *offset) : std::nullopt;
    };

    storeAndAnnounce({stayWithMoments("1", at(c.checkInOffset), at(c.checkOutOffset))});

    EXPECT_EQ(scheduled(), c.expected);
    // This marker is what the application looks for when a reminder fires; without it no fetch
    // would follow. With no reminders expected, the loop simply does not run.
    for (const auto& reminder : localNotifications().scheduled()) {
        EXPECT_EQ(reminder.userInfo,
                  nlohmann::json({{"OSTNotificationType", "OSTCheckInCheckOutEligibleNotification"}}));
    }
}

// The cases pin the boundary: a moment at offset 0 is still scheduled, one at -1 is dropped. Each
// moment is judged by itself, so in the first case check-in at -60 goes while check-out at 86400
// stays.
INSTANTIATE_TEST_SUITE_P(
    Moments, ReminderMomentsTest,
    ::testing::Values(MomentCase{"PastCheckInFutureCheckOut", -60, 86400, {{86400, checkOutText}}},
                      MomentCase{"CheckInExactlyNow", 0, std::nullopt, {{0, checkInText}}},
                      MomentCase{"BothFuture", 3600, 90000, {{3600, checkInText}, {90000, checkOutText}}},
                      MomentCase{"OneSecondPastIsDropped", -1, -1, {}},
                      MomentCase{"NoMoments", std::nullopt, std::nullopt, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RemindersTest, TwoStaysWithFutureMomentsGiveFourReminders) {
    storeAndAnnounce(
        {stayWithMoments("1", now() + 60, now() + 120), stayWithMoments("2", now() + 180, now() + 240)});

    EXPECT_EQ(scheduled(),
              (std::vector<std::pair<double, std::string>>{
                  {60, checkInText}, {120, checkOutText}, {180, checkInText}, {240, checkOutText}}));
}

// The second announcement must replace the schedule, not add to it. The offsets 60 and 120 of stay
// 1 and the old 180 of stay 2 vanish, leaving just 300; a rebuild without cancelling first would
// leave four.
TEST_F(RemindersTest, RebuildingDropsRemindersOfStaysNoLongerStored) {
    storeAndAnnounce(
        {stayWithMoments("1", now() + 60, now() + 120), stayWithMoments("2", now() + 180, std::nullopt)});
    storeAndAnnounce({stayWithMoments("2", now() + 300, std::nullopt)});

    EXPECT_EQ(scheduled(), (std::vector<std::pair<double, std::string>>{{300, checkInText}}));
}

// The scripted server is given no answers here; it serves to record requests, so the test can show
// that the switch works from stored stays alone.
TEST_F(RemindersTest, SwitchOffCancelsEveryReminderAndOnRebuildsWithoutFetching) {
    TestHttpServer& server = useScriptedServer();
    storeAndAnnounce({stayWithMoments("1", now() + 60, now() + 120)});
    ASSERT_EQ(scheduled().size(), 2u);

    OSTNotificationManager::shared().setNotificationPreferencesFromDictionary({{"checkInCheckOut", false}});
    EXPECT_TRUE(scheduled().empty());
    // Announcing again while the switch is off shows that the preference is consulted on each
    // rebuild, beyond the one-time cancelling above.
    storeAndAnnounce({stayWithMoments("1", now() + 60, now() + 120)});
    EXPECT_TRUE(scheduled().empty()) << "nothing is scheduled while the switch is off";

    OSTNotificationManager::shared().setNotificationPreferencesFromDictionary({{"checkInCheckOut", true}});
    EXPECT_EQ(scheduled().size(), 2u);
    // Pending work is finished first, so that a request started late would already be recorded.
    settle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RemindersTest, ChangingAnotherSwitchAlsoRebuilds) {
    // Stored without an announcement, so the schedule is still empty and the preference change
    // below is the one thing that can have filled it.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {stayWithMoments("1", now() + 60, std::nullopt)});
    ASSERT_TRUE(scheduled().empty());

    OSTNotificationManager::shared().setNotificationPreferencesFromDictionary({{"welcome", false}});

    EXPECT_EQ(scheduled(), (std::vector<std::pair<double, std::string>>{{60, checkInText}}));
}

// The baseline is taken after launch, and later activations must not raise it. A duplicate
// observer would repeat the rebuild for each announcement.
TEST_F(RemindersTest, ActivationsLeaveOneObserverEach) {
    useScriptedServer();
    AppDelegate& appDelegate = launch();
    std::size_t persisted =
        NotificationCenter::shared().observerCount(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION);
    std::size_t settings = NotificationCenter::shared().observerCount(OST_APP_SETTINGS_CHANGED_NOTIFICATION);

    // The second activation comes without a resign in between, so registering has to be repeatable
    // and cannot count on a matching removal.
    appDelegate.applicationWillResignActive();
    appDelegate.applicationDidBecomeActive();
    appDelegate.applicationDidBecomeActive();
    mainQueue().drain();

    EXPECT_EQ(
        NotificationCenter::shared().observerCount(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION),
        persisted);
    EXPECT_EQ(NotificationCenter::shared().observerCount(OST_APP_SETTINGS_CHANGED_NOTIFICATION), settings);
    // One, although both SetUp and the launch have started the listening by now.
    EXPECT_EQ(settings, 1u);
}

TEST_F(RemindersTest, AFiredReminderMakesTheAppFetchAgain) {
    TestHttpServer& server = useScriptedServer();
    server.on("GET", "/v1/reservations", TestHttpServer::Response{200, "[]"});
    server.on("POST", "/v1/properties/search", TestHttpServer::Response{200, "[]"});
    launch();
    settle();
    OSTNotificationManager::shared().setNotificationTypesAfterLogin();
    storeAndAnnounce({stayWithMoments("1", now() + 60, std::nullopt)});
    ASSERT_EQ(scheduled().size(), 1u);

    // The clock has to reach the fire date before fireDue: 60 seconds on, the reminder is due
    // exactly now, and the count of 1 shows it was delivered.
    clock().advance(60);
    EXPECT_EQ(localNotifications().fireDue(now()), 1);

    // The fetch finishes after fireDue returns, so the test waits for the property search. A
    // single reservations request then also shows that the launch, having no session, made none.
    runUntil([&server] { return server.requestsTo("POST", "/v1/properties/search").size() == 1; });
    EXPECT_EQ(server.requestsTo("GET", "/v1/reservations").size(), 1u);
}

}  // namespace
}  // namespace ost::test
