#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "app/support/ScriptedAnswers.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTReservation.h"
#include "platform/NotificationCenter.h"
#include "proximity/OSTBeaconManager.h"
#include "proximity/OSTGeoFenceManager.h"
#include "service/OSTWebService.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

OSTReservation currentStay(const std::string& id, const std::string& tesselCode) {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.tesselCode = tesselCode;
    reservation.status = "IN_HOUSE";
    reservation.isCheckedIn = true;  // a checked-in stay is current whatever its dates
    return reservation;
}

// Not marked as checked in, so its dates count. They have to lie ahead of the test clock for the
// stay to be left out.
OSTReservation futureStay(const std::string& id, const std::string& tesselCode) {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.tesselCode = tesselCode;
    reservation.status = "RESERVED";
    reservation.checkInDateRaw = "2015-06-01";
    reservation.checkOutDateRaw = "2015-06-04";
    return reservation;
}

// The name becomes the identifier of the region, and the coordinates are text, as the model holds
// them.
OSTPointOfInterest pointOfInterest(const std::string& tesselCode, const std::string& name, int64_t radius) {
    OSTPointOfInterest point;
    point.tesselCode = tesselCode;
    point.name = name;
    point.latitude = "43.6591";
    point.longitude = "-70.2568";
    point.radiusMeters = radius;
    return point;
}

class GeoFenceTest : public AppTest {
  protected:
    void SetUp() override {
        // The Pier's radius of 5000 is above this limit and the other two are below it, so one set
        // of points covers both the capped and the uncapped case.
        locationServices().setMaximumRegionMonitoringDistance(2000);
        OSTPointOfInterestDatabaseController::shared().replaceAllPointsOfInterestWithPointsOfInterest(
            {pointOfInterest("OSTHBR", "Harbourline Lobby", 150),
             pointOfInterest("OSTHBR", "Harbourline Pier", 5000),
             pointOfInterest("OSTCPR", "Copperline Gate", 300)});
    }

    // The first call creates the manager, so a bare manager() in a test is there to have it
    // listening before something changes.
    OSTGeoFenceManager& manager() { return OSTGeoFenceManager::shared(); }

    // Lists circular regions alone; the beacon region does not appear here and has to be looked up
    // among all identifiers.
    std::vector<std::string> monitoredGeofences() {
        std::vector<std::string> names;
        for (const auto& region : locationServices().monitoredCircularRegions()) {
            names.push_back(region.identifier);
        }
        return names;
    }
};

TEST_F(GeoFenceTest, CurrentStaysAtOneHotelGiveItsPointsOnceWithCappedRadius) {
    // Two stays share one hotel, whose two points must appear once each and not four times. The
    // future stay must not bring in the Copperline Gate.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {currentStay("1", "OSTHBR"), currentStay("2", "OSTHBR"), futureStay("3", "OSTCPR")});

    manager().resetGeoFences();

    const auto& regions = manager().pointOfInterestRegions();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].identifier, "Harbourline Lobby");
    EXPECT_DOUBLE_EQ(regions[0].radiusMeters, 150);
    EXPECT_DOUBLE_EQ(regions[0].latitude, 43.6591);
    EXPECT_DOUBLE_EQ(regions[0].longitude, -70.2568);
    EXPECT_EQ(regions[1].identifier, "Harbourline Pier");
    EXPECT_DOUBLE_EQ(regions[1].radiusMeters, 2000) << "cut down to the platform's maximum";
    EXPECT_EQ(monitoredGeofences(), (std::vector<std::string>{"Harbourline Lobby", "Harbourline Pier"}));
}

TEST_F(GeoFenceTest, ResetWithoutCurrentStaysLeavesNoGeofenceButTheBeaconRegion) {
    // Called for its effect: creating the beacon manager registers the region that must outlast
    // the resets.
    OSTBeaconManager::shared();
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {currentStay("1", "OSTCPR")});
    manager().resetGeoFences();
    ASSERT_EQ(monitoredGeofences(), std::vector<std::string>{"Copperline Gate"});

    // The same hotel now has just a future stay, so the reset has to remove the geofence it set
    // before, not merely add none.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {futureStay("2", "OSTCPR")});
    manager().resetGeoFences();

    EXPECT_TRUE(monitoredGeofences().empty());
    auto identifiers = locationServices().monitoredRegionIdentifiers();
    EXPECT_NE(std::find(identifiers.begin(), identifiers.end(), "ost_beacon_region_identifier"),
              identifiers.end())
        << "beacon detection survives a geofence reset";
}

TEST_F(GeoFenceTest, ListensForStoredDataOnlyWhileLocationServicesAreOn) {
    // Started twice on purpose: a second observer would double the permission request counted
    // below.
    manager().startListeningForNotifications();
    manager().startListeningForNotifications();
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {currentStay("1", "OSTCPR")});

    locationServices().setLocationServicesEnabled(false);
    // Nothing is drained before the checks, so the observer has to do its work within the post.
    // With location services off it asks for permission and sets no geofence.
    NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION);
    EXPECT_TRUE(monitoredGeofences().empty());
    EXPECT_TRUE(log().contains("The user did not give permission to use location services"));
    EXPECT_EQ(locationServices().authorizationRequestCount(), 1) << "one observer, one request";

    // The observer is still registered, so the next post sets the geofence without another start.
    locationServices().setLocationServicesEnabled(true);
    NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION);
    EXPECT_EQ(monitoredGeofences(), std::vector<std::string>{"Copperline Gate"});
}

TEST_F(GeoFenceTest, AlwaysAuthorizationResetsAndRegionEventsAreLogged) {
    // The manager must exist before the authorization changes in order to hear of them.
    manager();
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {currentStay("1", "OSTCPR")});

    // Permission while in use is not enough; the geofence appears only with the change to always,
    // and without a call to reset.
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedWhenInUse);
    mainQueue().drain();
    EXPECT_TRUE(monitoredGeofences().empty());
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedAlways);
    mainQueue().drain();
    EXPECT_EQ(monitoredGeofences(), std::vector<std::string>{"Copperline Gate"});
    EXPECT_TRUE(log().contains("Started monitoring Copperline Gate region"));

    // A copy, so it does not depend on the manager's list, and at() throws if that list is empty.
    CircularRegion gate = manager().pointOfInterestRegions().at(0);
    manager().circularRegionStateDetermined(RegionState::inside, gate);
    // An undetermined state is logged in words of its own and not taken for an entry.
    manager().circularRegionStateDetermined(RegionState::unknown, gate);
    manager().circularRegionExited(gate);
    EXPECT_TRUE(log().contains("Entered Region: Copperline Gate"));
    EXPECT_TRUE(log().contains("Unknown state Region: Copperline Gate"));
    EXPECT_TRUE(log().contains("Exited Region - Copperline Gate"));
}

TEST_F(GeoFenceTest, TheAppDoesNotStartGeofencing) {
    // Supplies all that a geofence would need: a checked-in stay, a point of interest at its
    // hotel, a session and always permission. The manager is never touched here, since asking for
    // it would create it.
    TestHttpServer& server = useScriptedServer();
    nlohmann::json property = propertyJson("OSTCPR", "Ostrel Copperline Lodge");
    property["points_of_interest"] = nlohmann::json::array({{{"name", "Copperline Gate"},
                                                             {"latitude", "43.6"},
                                                             {"longitude", "-70.2"},
                                                             {"radius_meters", 300}}});
    scriptReservationsAndProperties(server,
                                    nlohmann::json::array({reservationJson("1", "OSTCPR", "IN_HOUSE", true)}),
                                    nlohmann::json::array({property}));
    storeSession("session-1");
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedAlways);

    launch();
    waitForLoadingScreenToFinish();

    // Shows first that the data did arrive, so that the empty list below cannot be put down to a
    // failed load.
    EXPECT_EQ(
        OSTPointOfInterestDatabaseController::shared().fetchPointsOfInterestForTesselCodes({"OSTCPR"}).size(),
        1u)
        << "the points of interest are stored";
    EXPECT_TRUE(monitoredGeofences().empty());
}

}  // namespace
}  // namespace ost::test
