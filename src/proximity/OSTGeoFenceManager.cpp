/*
 * Builds a circular region for each point of interest of the hotels in the current reservations
 * and hands the regions to the location services. A reset follows the notification that
 * reservations and properties were persisted, or a change of permission to "always". It rebuilds
 * the list from the databases, stops the circular regions being monitored, then starts the new
 * ones. Events from the regions are only written to the log.
 */
#include "OSTGeoFenceManager.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "model/NumberText.h"
#include "platform/AppContext.h"
#include "platform/LocationServices.h"
#include "platform/NotificationCenter.h"
#include "service/OSTWebService.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost {

namespace {
double degreesFrom(const std::optional<std::string>& text) {
    // Missing text gives 0; otherwise the number at the start of the text is used.
    return text ? ost_leadingNumberInText(*text) : 0.0;
}
}  // namespace

OSTGeoFenceManager::OSTGeoFenceManager() : locationManager_(LocationServices::shared()) {
    locationManager_.addObserver(this);
}

OSTGeoFenceManager::~OSTGeoFenceManager() {
    locationManager_.removeObserver(this);
    // Only while the context still has its notification centre: making a new one now would be pointless.
    if (AppContext* context = AppContext::currentOrNull()) {
        if (auto* center = context->installed<NotificationCenter>()) {
            center->removeObserver(static_cast<const void*>(this));
        }
    }
}

OSTGeoFenceManager& OSTGeoFenceManager::shared() {
    return AppContext::current().shared<OSTGeoFenceManager>();
}

void OSTGeoFenceManager::startListeningForNotifications() {
    NotificationCenter& center = NotificationCenter::shared();
    // Removing first keeps a repeated call from registering a second handler, which would reset
    // the geofences twice for one notification.
    center.removeObserver(static_cast<const void*>(this));
    // The last argument tags the handler with this object, the same pointer that the removal above
    // and the destructor pass.
    center.addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
        [this](const Notification&) { startMonitoringGeoFencesIfEnabled(); }, this);
}

void OSTGeoFenceManager::startMonitoringGeoFencesIfEnabled() {
    if (locationEnabled()) {
        resetGeoFences();
    }
}

// More than a query: when location services are off it also asks for permission, then returns
// false without waiting for the answer. A change to "always" is picked up by
// authorizationChanged(), which does the reset.
bool OSTGeoFenceManager::locationEnabled() {
    if (locationManager_.locationServicesEnabled()) {
        return true;
    }
    locationManager_.requestAlwaysAuthorization();
    OST_LOG("The user did not give permission to use location services");
    return false;
}

// Stopping has to come before starting, because it clears every circular region being monitored
// and would take the new ones with it.
void OSTGeoFenceManager::resetGeoFences() {
    setupPointOfInterestRegions();
    stopMonitoringGeoFences();
    startMonitoringGeoFences();
}

void OSTGeoFenceManager::setupPointOfInterestRegions() {
    std::vector<std::string> tesselCodes;
    std::set<std::string> seen;
    for (const auto& reservation : OSTReservationDatabaseController::shared().fetchCurrentReservations()) {
        // insert().second is true only the first time a code is seen, so each code is queried
        // once, in reservation order: A, B, A gives A, B. Reservations without a code are skipped.
        if (reservation.tesselCode && seen.insert(*reservation.tesselCode).second) {
            tesselCodes.push_back(*reservation.tesselCode);
        }
    }
    // Emptied before the refill, so regions from an earlier set of reservations do not linger.
    pointOfInterestRegions_.clear();
    for (const auto& pointOfInterest :
         OSTPointOfInterestDatabaseController::shared().fetchPointsOfInterestForTesselCodes(tesselCodes)) {
        pointOfInterestRegions_.push_back(regionForPointOfInterest(pointOfInterest));
    }
}

void OSTGeoFenceManager::startMonitoringGeoFences() {
    for (const auto& region : pointOfInterestRegions_) {
        locationManager_.startMonitoring(region);
    }
}

void OSTGeoFenceManager::stopMonitoringGeoFences() {
    // Every geofence the app monitors goes, including ones left from an earlier launch; the beacon
    // region stays, so resetting the geofences never silences beacon detection.
    for (const auto& region : locationManager_.monitoredCircularRegions()) {
        locationManager_.stopMonitoring(region.identifier);
    }
}

CircularRegion OSTGeoFenceManager::regionForPointOfInterest(const OSTPointOfInterest& pointOfInterest) const {
    // A missing radius counts as 0. The value is then capped at the location services' limit: with
    // a limit of 400, a stored 1000 becomes 400 and a stored 250 stays.
    double radius = static_cast<double>(pointOfInterest.radiusMeters.value_or(0));
    return CircularRegion{degreesFrom(pointOfInterest.latitude), degreesFrom(pointOfInterest.longitude),
                          std::min(radius, locationManager_.maximumRegionMonitoringDistance()),
                          pointOfInterest.name.value_or("")};
}

void OSTGeoFenceManager::authorizationChanged(LocationAuthorizationStatus status) {
    // Other statuses leave the current geofences as they are.
    if (status == LocationAuthorizationStatus::authorizedAlways) {
        resetGeoFences();
    }
}

void OSTGeoFenceManager::circularRegionStateDetermined(RegionState state, const CircularRegion& region) {
    switch (state) {
        case RegionState::inside:
            OST_LOG("Entered Region: {}", region.identifier);
            break;
        case RegionState::outside:
            OST_LOG("Exited Region: {}", region.identifier);
            break;
        case RegionState::unknown:
            OST_LOG("Unknown state Region: {}", region.identifier);
            break;
    }
}

void OSTGeoFenceManager::circularRegionMonitoringStarted(const CircularRegion& region) {
    OST_LOG("Started monitoring {} region", region.identifier);
}

void OSTGeoFenceManager::circularRegionEntered(const CircularRegion& region) {
    OST_LOG("Entered Region - {}", region.identifier);
}

void OSTGeoFenceManager::circularRegionExited(const CircularRegion& region) {
    OST_LOG("Exited Region - {}", region.identifier);
}

}  // namespace ost
