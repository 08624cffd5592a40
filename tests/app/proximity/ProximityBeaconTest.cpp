/*
 * Tests beacon detection from region entry and ranging to the report sent to the service, using
 * simulated location services and a scripted server. A ranging reports the nearest beacon if a
 * guest is signed in and the last report for that beacon is more than a day old, and then stops.
 * The dates that decide this live in the preferences, keyed by beacon. The tests move the clock,
 * the permission, Bluetooth and the server's answer, then read the requests, the log and the
 * stored dates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "core/OSTAppConfiguration.h"
#include "proximity/OSTBeaconManager.h"

namespace ost::test {
namespace {

const std::string chainUUID(OSTAppConfiguration::beaconProximityUUID);
constexpr const char* detectPath = "/v1/ibeacons/detect";
constexpr double oneDay = 86400;

Beacon beacon(int major, int minor, std::string uuid = chainUUID) {
    return Beacon{std::move(uuid), major, minor, 1.5};
}

// The beacon manager on simulated location services, reporting to a scripted service.
class BeaconTest : public AppTest {
  protected:
    // The order matters: the manager exists before permission and Bluetooth change, so it learns
    // of both as changes, and the drain delivers them. Ranging may therefore already be on when a
    // test begins, which is why some tests stop it first.
    void SetUp() override {
        server = &useScriptedServer();
        server->on("POST", detectPath, TestHttpServer::Response{200, "{}"});
        manager();  // monitoring starts with the manager
        locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedAlways);
        locationServices().setBluetoothPoweredOn(true);
        mainQueue().drain();
    }

    OSTBeaconManager& manager() { return OSTBeaconManager::shared(); }
    std::size_t reports() { return server->requestsTo("POST", detectPath).size(); }
    // Counts log lines for both outcomes, since a failed report is answered too. A count, unlike a
    // search for the text, also notices a second answer.
    std::size_t answeredReports() {
        std::size_t answered = 0;
        for (const auto& line : log().lines()) {
            if (line.find("notified server of beacon detection") != std::string::npos ||
                line.find("Unable to notify server of beacon detection") != std::string::npos) {
                ++answered;
            }
        }
        return answered;
    }

    // One ranging as the platform delivers it after a start; waits for the service's answer when a
    // report went out. Returns whether one did.
    bool rangeOnce(const std::vector<Beacon>& nearestFirst) {
        // All three are taken before ranging starts, so that what follows is measured against
        // them.
        std::size_t before = reports();
        std::size_t answeredBefore = answeredReports();
        std::optional<nlohmann::json> datesBefore = storedDates();
        manager().startRangingForBeacons();
        // Expects ranging to be on at this point, so use this helper only when permission and
        // Bluetooth allow it.
        EXPECT_TRUE(locationServices().rangeBeacons(nearestFirst));
        mainQueue().drain();
        // A report that goes out stores its date first (a failed one takes it back when its answer
        // comes), so whether one went out is known now, however slowly the request travels.
        bool sent = storedDates() != datesBefore || answeredReports() > answeredBefore;
        if (!sent) {
            // Lets a stray request reach the server before the count is compared, so that an
            // unchanged count means something.
            settle();
            EXPECT_EQ(reports(), before) << "a report went out without its date";
            return false;
        }
        // Waits for the answer, not just the request, because a failure takes the stored date back
        // and the next ranging depends on that.
        runUntil([&] { return answeredReports() > answeredBefore; });
        return true;
    }

    // Empty until the first look-up of a date, which stores an empty dictionary.
    std::optional<nlohmann::json> storedDates() {
        return context().preferences().objectForKey("ostBeaconDetectionRequestDates");
    }

    // Points to the scripted server set in SetUp; the fixture does not own it.
    TestHttpServer* server = nullptr;
};

TEST_F(BeaconTest, ReportsTheNearestBeaconOnceAndStopsRanging) {
    storeSession("session-1");

    // Two beacons are in range, but just the first, 1:23, may be reported.
    ASSERT_TRUE(rangeOnce({beacon(1, 23), beacon(7, 8)}));

    auto sent = server->requestsTo("POST", detectPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(), nlohmann::ordered_json({{"UUID", chainUUID}, {"major", "1"}, {"minor", "23"}}));
    EXPECT_FALSE(locationServices().isRangingBeacons()) << "ranging is one-shot";
    EXPECT_FALSE(locationServices().isUpdatingLocation());
    EXPECT_TRUE(log().contains("Successfully notified server of beacon detection"));
    EXPECT_TRUE(log().contains("UUID: " + chainUUID + " Major: 1 Minor: 23"));
    // The date is kept as seconds since 1970 under UUID, major and minor joined by colons.
    EXPECT_EQ(storedDates(), nlohmann::json({{chainUUID + ":1:23", clock().now().secondsSince1970}}));
}

TEST_F(BeaconTest, ReportsAgainOnlyAfterMoreThanADay) {
    storeSession("session-1");
    ASSERT_TRUE(rangeOnce({beacon(1, 23)}));

    // The steps add up to 86,399, 86,400 and 86,401 seconds after the first report. A refused
    // ranging must not renew the stored date, or the last step would count as one second and be
    // refused as well.
    clock().advance(oneDay - 1);
    EXPECT_FALSE(rangeOnce({beacon(1, 23)}));
    clock().advance(1);
    EXPECT_FALSE(rangeOnce({beacon(1, 23)})) << "exactly 86,400 seconds is still within the day";
    clock().advance(1);
    EXPECT_TRUE(rangeOnce({beacon(1, 23)})) << "86,401 seconds";
    EXPECT_EQ(reports(), 2u);
}

TEST_F(BeaconTest, BeaconsThatDifferOnlyInMinorAreThrottledSeparately) {
    storeSession("session-1");

    EXPECT_TRUE(rangeOnce({beacon(1, 23)}));
    EXPECT_TRUE(rangeOnce({beacon(1, 24)}));
    // The report for minor 24 must not replace the date kept for minor 23.
    EXPECT_FALSE(rangeOnce({beacon(1, 23)}));
}

TEST_F(BeaconTest, FailedReportLeavesNoDateSoTheNextRangingReportsAgain) {
    storeSession("session-1");
    server->on("POST", detectPath, TestHttpServer::Response{500, R"({"error":"down"})"});

    ASSERT_TRUE(rangeOnce({beacon(1, 23)}));
    EXPECT_TRUE(log().contains("Unable to notify server of beacon detection. Error: "));
    // The date stored when the report went out is gone again, leaving an empty dictionary. The
    // clock has not moved, so the report below goes out only because of that.
    EXPECT_EQ(storedDates(), nlohmann::json::object());

    EXPECT_TRUE(rangeOnce({beacon(1, 23)}));
}

TEST_F(BeaconTest, SignedOutGuestIsNeverReportedAndTheThrottleIsUntouched) {
    EXPECT_FALSE(rangeOnce({beacon(1, 23)}));

    // Not even an empty dictionary is stored, which shows that the dates were never looked up
    // without a session. The beacon is still logged and ranging still stops.
    EXPECT_FALSE(storedDates());
    EXPECT_TRUE(log().contains("UUID: " + chainUUID + " Major: 1 Minor: 23"));
    EXPECT_FALSE(locationServices().isRangingBeacons());
}

TEST_F(BeaconTest, RangingWithoutBeaconsLogsAndStops) {
    storeSession("session-1");

    // An empty ranging also ends the one-shot, or ranging would go on with nothing to report.
    EXPECT_FALSE(rangeOnce({}));

    EXPECT_TRUE(log().contains("No beacons were detected"));
    EXPECT_FALSE(locationServices().isRangingBeacons());
}

// The seconds run from the last report to the new attempt; a negative value means the clock was
// set back.
struct ThrottleCase {
    const char* name;
    double secondsSinceLastReport;
    bool sends;
};

void PrintTo(const ThrottleCase& c, std::ostream* os) {
    *os << c.name;
}

class BeaconThrottleTest : public BeaconTest, public ::testing::WithParamInterface<ThrottleCase> {};

// Works on the two throttle methods directly, so it needs neither a session nor a request.
TEST_P(BeaconThrottleTest, SendsUnlessTheLastReportLiesWithinTheDayBefore) {
    Date reported = clock().now();
    manager().saveLatestRequestDate(reported, beacon(1, 23));

    EXPECT_EQ(
        manager().shouldSendRequestForBeacon(beacon(1, 23), reported + GetParam().secondsSinceLastReport),
        GetParam().sends);
}

// Attempts from 0 to 86,400 seconds after the report are held back, both ends included. A date in
// the future does not block, so a clock set back cannot silence a beacon until time catches up.
// The case names become test names and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Boundaries, BeaconThrottleTest,
                         ::testing::Values(ThrottleCase{"ClockSetBack", -1, true},
                                           ThrottleCase{"SameMoment", 0, false},
                                           ThrottleCase{"NextDayOneSecondEarly", oneDay - 1, false},
                                           ThrottleCase{"ExactlyOneDay", oneDay, false},
                                           ThrottleCase{"OneDayAndASecond", oneDay + 1, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Upper-casing lets the same beacon share one date however its UUID is written.
TEST_F(BeaconTest, KeyIsTheUpperCaseUUIDWithMajorAndMinor) {
    EXPECT_EQ(OSTBeaconManager::getKeyForBeacon(beacon(1, 23, "5c7e1a4b-2f0d-4e8c-9b31-6a2d8f0c4e17")),
              "5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17:1:23");
}

TEST_F(BeaconTest, FirstLookUpStoresAnEmptyDictionary) {
    EXPECT_FALSE(manager().getLastRequestDateForBeacon(beacon(1, 23)));
    EXPECT_EQ(storedDates(), nlohmann::json::object());
}

TEST_F(BeaconTest, OnlyTheChainsRegionStartsRanging) {
    // SetUp can leave ranging on; stopping it first makes the checks below depend on the region
    // events alone.
    manager().stopRangingForBeacon(manager().beaconRegion());

    locationServices().enterBeaconRegion("0B1D2E3F-0000-4000-8000-000000000001");
    mainQueue().drain();
    EXPECT_FALSE(locationServices().isRangingBeacons());
    EXPECT_TRUE(log().contains("Entered a non-Ostrel beacon region."));

    locationServices().enterBeaconRegion(chainUUID);
    mainQueue().drain();
    EXPECT_TRUE(locationServices().isRangingBeacons());
    EXPECT_TRUE(
        log().contains("Entered a Ostrel beacon region, starting beacon ranging and location updating."));

    locationServices().exitBeaconRegion(chainUUID);
    mainQueue().drain();
    EXPECT_FALSE(locationServices().isRangingBeacons());
    EXPECT_FALSE(locationServices().isUpdatingLocation());
}

TEST_F(BeaconTest, BluetoothSwitchesRangingOnAndOff) {
    manager().stopRangingForBeacon(manager().beaconRegion());

    locationServices().setBluetoothPoweredOn(false);
    mainQueue().drain();
    // An explicit start is refused while Bluetooth is off.
    manager().startRangingForBeacons();
    EXPECT_FALSE(locationServices().isRangingBeacons());
    EXPECT_TRUE(log().contains("Bluetooth is not enabled"));

    // No start is called after this: the change itself has to bring ranging and location updates
    // back.
    locationServices().setBluetoothPoweredOn(true);
    mainQueue().drain();
    EXPECT_TRUE(locationServices().isRangingBeacons());
    EXPECT_TRUE(locationServices().isUpdatingLocation());
}

TEST_F(BeaconTest, WithoutAlwaysPermissionNothingRanges) {
    manager().stopRangingForBeacon(manager().beaconRegion());
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedWhenInUse);
    mainQueue().drain();
    // Earlier steps may have asked for permission already, so the check is on the increase by one.
    int requestsBefore = locationServices().authorizationRequestCount();

    manager().startRangingForBeacons();

    EXPECT_EQ(locationServices().authorizationRequestCount(), requestsBefore + 1);
    EXPECT_FALSE(locationServices().isRangingBeacons());
    EXPECT_TRUE(log().contains("The user did not give permission to use location services"));
}

TEST_F(BeaconTest, ActivationAndMemberSignInStartRanging) {
    useSampleService();
    launch();
    EXPECT_TRUE(locationServices().isRangingBeacons()) << "activation";
    // Ends the ranging begun by activation, so that the check after sign-in can only pass if
    // sign-in starts it again.
    locationServices().rangeBeacons({});
    mainQueue().drain();
    ASSERT_FALSE(locationServices().isRangingBeacons());
    settle();

    ASSERT_TRUE(signInMember());

    EXPECT_TRUE(locationServices().isRangingBeacons()) << "sign-in";
}

// Does without the BeaconTest fixture because its SetUp creates the manager before Bluetooth is
// switched on, and here the order must be the reverse.
TEST(BeaconStartUpTest, BluetoothAlreadyOnCountsWithoutAReport) {
    TestContext testContext;
    auto location = std::make_shared<SimulatedLocationServices>();
    location->setBluetoothPoweredOn(true);
    location->setAuthorizationStatus(LocationAuthorizationStatus::authorizedAlways);
    testContext.context().install<LocationServices>(location);
    // Clears pending change notices before the manager exists, so it has to read the Bluetooth
    // state for itself.
    testContext.context().mainQueue().drain();

    OSTBeaconManager::shared().startRangingForBeacons();

    EXPECT_TRUE(OSTBeaconManager::shared().bluetoothEnabled());
    EXPECT_TRUE(location->isRangingBeacons());
    EXPECT_EQ(location->monitoredRegionIdentifiers(),
              std::vector<std::string>{"ost_beacon_region_identifier"});
}

}  // namespace
}  // namespace ost::test
