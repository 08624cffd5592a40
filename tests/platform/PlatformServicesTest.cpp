#include <gtest/gtest.h>

#include "platform/FixedTokenRemoteNotifications.h"
#include "platform/InProcessLocalNotifications.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/SimulatedLocationServices.h"
#include "support/TestContext.h"

namespace ost {
namespace {

TEST(InProcessLocalNotificationsTest, FiresDueRemindersInOrderAndKeepsTheRest) {
    test::TestContext test;
    InProcessLocalNotifications notifications;
    std::vector<std::string> delivered;
    notifications.setDeliveryHandler([&](const LocalNotification& n) { delivered.push_back(n.alertBody); });
    // Scheduled latest first, so the delivery order below can come only from the fire dates.
    notifications.schedule({Date::fromSeconds(300), "later", {}});
    notifications.schedule({Date::fromSeconds(200), "second", {}});
    notifications.schedule({Date::fromSeconds(100), "first", {}});

    // The limit is inclusive: the reminder for 200 fires at 200, together with the one for 100,
    // while 300 stays scheduled.
    EXPECT_EQ(notifications.fireDue(Date::fromSeconds(200)), 2);
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    notifications.cancelAll();
    EXPECT_EQ(notifications.fireDue(Date::fromSeconds(1000)), 0);
}

TEST(InProcessLocalNotificationsTest, PermissionAnswerArrivesOnTheMainQueue) {
    test::TestContext test;
    InProcessLocalNotifications notifications;
    notifications.setPermissionAnswer(false);
    // The optional tells "not answered yet" apart from "answered no", which a plain bool could
    // not.
    std::optional<bool> answer;
    notifications.requestAlertPermission([&](bool allowed) { answer = allowed; });
    EXPECT_FALSE(answer.has_value());
    test.context().mainQueue().drain();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(notifications.alertsAllowed());
}

TEST(FixedTokenRemoteNotificationsTest, EveryRegistrationDeliversTheToken) {
    test::TestContext test;
    FixedTokenRemoteNotifications remote({0x01, 0xAB});
    int deliveries = 0;
    remote.setTokenHandler([&](const std::vector<uint8_t>& token) {
        EXPECT_EQ(token, (std::vector<uint8_t>{0x01, 0xAB}));
        ++deliveries;
    });
    remote.registerForRemoteNotifications();
    remote.registerForRemoteNotifications();
    test.context().mainQueue().drain();
    // The comparison inside the handler proves nothing if the handler is not called, so the
    // deliveries are counted as well.
    EXPECT_EQ(deliveries, 2);
}

// Turns each callback into a short text, so that one vector comparison covers the order, the
// number and the content of the events.
struct RecordingObserver : LocationObserver {
    std::vector<std::string> events;
    void authorizationChanged(LocationAuthorizationStatus s) override {
        events.push_back("auth " + std::to_string(static_cast<int>(s)));
    }
    void bluetoothStateChanged(bool on) override { events.push_back(on ? "bt on" : "bt off"); }
    // Records the identifier given when monitoring started, so entering "UUID-1" appears as "enter
    // chain".
    void beaconRegionEntered(const BeaconRegion& r) override { events.push_back("enter " + r.identifier); }
    void beaconsRanged(const std::vector<Beacon>& b, const BeaconRegion&) override {
        events.push_back("ranged " + std::to_string(b.size()));
    }
};

TEST(SimulatedLocationServicesTest, ReportsToObserversOnTheMainQueueOnlyWhileRegistered) {
    test::TestContext test;
    SimulatedLocationServices location;
    RecordingObserver observer;
    location.addObserver(&observer);

    location.requestAlwaysAuthorization();
    location.requestAlwaysAuthorization();  // asked once only
    location.setBluetoothPoweredOn(true);
    location.startMonitoring(BeaconRegion{"UUID-1", "chain", std::nullopt, std::nullopt});
    location.enterBeaconRegion("UUID-1");
    // The result tells whether the sighting was taken up. This one is refused and leaves no event,
    // which is why a single "ranged 1" is expected later.
    EXPECT_FALSE(location.rangeBeacons({{"UUID-1", 1, 2, 0.5}}));  // not ranging yet
    location.startRangingBeacons(BeaconRegion{"UUID-1", "chain", std::nullopt, std::nullopt});
    EXPECT_TRUE(location.rangeBeacons({{"UUID-1", 1, 2, 0.5}}));
    // Everything so far is only queued; nothing reaches the observer inside the calls themselves.
    EXPECT_TRUE(observer.events.empty());
    test.context().mainQueue().drain();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"auth 3", "bt on", "enter chain", "ranged 1"}));

    location.setBluetoothPoweredOn(false);
    // Removed after the Bluetooth change was queued but before it is delivered. Registration
    // counts at delivery, so the number of events stays at four.
    location.removeObserver(&observer);
    test.context().mainQueue().drain();
    EXPECT_EQ(observer.events.size(), 4u);
}

TEST(RecordingUrlOpenerTest, RecordsOnlyOpenableAddresses) {
    RecordingUrlOpener opener;
    opener.setOpenableSchemes({"https", "mailto"});
    EXPECT_TRUE(opener.openURL("https://example.org/menu"));
    EXPECT_FALSE(opener.canOpenURL("telprompt:+15551234"));
    EXPECT_FALSE(opener.openURL("telprompt:+15551234"));
    // Neither asking whether an address can be opened nor a refused attempt leaves a record.
    EXPECT_EQ(opener.openedURLs(), (std::vector<std::string>{"https://example.org/menu"}));
}

TEST(RecordingUrlOpenerTest, KeepsOnlyTheLatestAddresses) {
    RecordingUrlOpener opener;
    const std::size_t opened = RecordingUrlOpener::kOpenedURLsKept * 100;
    for (std::size_t i = 0; i < opened; ++i) {
        opener.openURL("telprompt:+1555" + std::to_string(i));
    }
    auto kept = opener.openedURLs();
    ASSERT_EQ(kept.size(), RecordingUrlOpener::kOpenedURLsKept);
    EXPECT_EQ(kept.front(), "telprompt:+1555" + std::to_string(opened - RecordingUrlOpener::kOpenedURLsKept));
    EXPECT_EQ(kept.back(), "telprompt:+1555" + std::to_string(opened - 1));
}

}  // namespace
}  // namespace ost
