/*
 * Turns region, Bluetooth and ranging events into reports to the server, limited by day for each
 * beacon. Region entry or Bluetooth coming on starts ranging; a ranging result reports the nearest
 * beacon and stops ranging again. The dates of the reports are kept in the app's preferences,
 * under a key built from the beacon's identity, so the limit does not depend on this object's
 * lifetime. A date is stored before its request goes out and removed if the request fails, which
 * lets a later sighting try again.
 */
#include "OSTBeaconManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/OSTAppConfiguration.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "platform/AppContext.h"
#include "platform/LocationServices.h"
#include "service/OSTWebService.h"

namespace ost {

namespace {

constexpr const char* requestDatesKey = "ostBeaconDetectionRequestDates";

std::string upperCased(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Members initialise in declaration order, so locationManager_ must stay declared ahead of
// locationClient_ and bluetoothEnabled_, which are both built from it. Only region monitoring
// starts here; ranging waits for an event or a direct call.
OSTBeaconManager::OSTBeaconManager()
    : locationManager_(LocationServices::shared()),
      locationClient_(locationManager_),
      beaconRegion_{std::string(OSTAppConfiguration::beaconProximityUUID),
                    std::string(OSTAppConfiguration::beaconRegionIdentifier), std::nullopt, std::nullopt},
      // The radio's state when the manager starts counts as its first report; later ones arrive as events.
      bluetoothEnabled_(locationManager_.bluetoothPoweredOn()) {
    // Registered before monitoring begins, so that a region event it raises is not missed.
    locationManager_.addObserver(this);
    locationManager_.startMonitoring(beaconRegion_);
}

OSTBeaconManager::~OSTBeaconManager() {
    locationManager_.removeObserver(this);
}

OSTBeaconManager& OSTBeaconManager::shared() {
    return AppContext::current().shared<OSTBeaconManager>();
}

void OSTBeaconManager::startRangingForBeacons() {
    // The status is read straight after the request, without waiting for the guest's answer. If
    // permission is still undecided the call ends below, and a later trigger has to start ranging.
    if (locationManager_.canRequestAlwaysAuthorization()) {
        locationManager_.requestAlwaysAuthorization();
    }
    if (locationManager_.authorizationStatus() != LocationAuthorizationStatus::authorizedAlways) {
        OST_LOG("The user did not give permission to use location services");
        return;
    }
    if (!bluetoothEnabled_) {
        OST_LOG("Bluetooth is not enabled");
        return;
    }
    locationManager_.startRangingBeacons(beaconRegion_);
    locationClient_.startUpdatingLocation();
    OST_LOG("Started ranging for beacons");
}

void OSTBeaconManager::stopRangingForBeacon(const BeaconRegion& region) {
    locationManager_.stopRangingBeacons(region);
    locationClient_.stopUpdatingLocation();
    OST_LOG("Stopped ranging for beacons");
}

std::string OSTBeaconManager::getKeyForBeacon(const Beacon& beacon) {
    // Upper-casing makes the key independent of how the UUID's letters are written: "ab-1" with
    // major 5 and minor 7 gives "AB-1:5:7".
    return fmt::format("{}:{}:{}", upperCased(beacon.proximityUUID), beacon.major, beacon.minor);
}

std::optional<Date> OSTBeaconManager::getLastRequestDateForBeacon(const Beacon& beacon) {
    Preferences& preferences = AppContext::current().preferences();
    auto dates = preferences.objectForKey(requestDatesKey);
    // A missing or malformed entry is replaced by an empty object and counts as no earlier
    // request.
    if (!dates || !dates->is_object()) {
        preferences.setObject(requestDatesKey, nlohmann::json::object());
        return std::nullopt;
    }
    auto found = dates->find(getKeyForBeacon(beacon));
    if (found == dates->end() || !found->is_number()) {
        return std::nullopt;
    }
    return Date::fromSeconds(found->get<double>());
}

bool OSTBeaconManager::shouldSendRequestForBeacon(const Beacon& beacon, Date currentDate) {
    auto lastRequest = getLastRequestDateForBeacon(beacon);
    // A beacon without a stored date qualifies at once; otherwise the stored date must not match
    // the current one.
    return !lastRequest || !ost_isDate(*lastRequest, currentDate);
}

void OSTBeaconManager::saveLatestRequestDate(Date date, const Beacon& beacon) {
    Preferences& preferences = AppContext::current().preferences();
    auto dates = preferences.objectForKey(requestDatesKey).value_or(nlohmann::json::object());
    if (!dates.is_object()) {
        dates = nlohmann::json::object();
    }
    dates[getKeyForBeacon(beacon)] = date.secondsSince1970;
    preferences.setObject(requestDatesKey, std::move(dates));
}

void OSTBeaconManager::removeLatestRequestDateForBeacon(const Beacon& beacon) {
    Preferences& preferences = AppContext::current().preferences();
    auto dates = preferences.objectForKey(requestDatesKey).value_or(nlohmann::json::object());
    if (!dates.is_object()) {
        dates = nlohmann::json::object();
    }
    dates.erase(getKeyForBeacon(beacon));
    preferences.setObject(requestDatesKey, std::move(dates));
}

void OSTBeaconManager::bluetoothStateChanged(bool poweredOn) {
    bluetoothEnabled_ = poweredOn;
    if (bluetoothEnabled_) {
        startRangingForBeacons();
    } else {
        // This event carries no region, so the manager's own is used.
        stopRangingForBeacon(beaconRegion_);
    }
}

void OSTBeaconManager::beaconRegionEntered(const BeaconRegion& region) {
    // Compared without regard to case, since the same UUID can be written either way.
    if (upperCased(region.proximityUUID) == upperCased(beaconRegion_.proximityUUID)) {
        startRangingForBeacons();
        OST_LOG("Entered a Ostrel beacon region, starting beacon ranging and location updating.");
    } else {
        OST_LOG("Entered a non-Ostrel beacon region.");
    }
}

void OSTBeaconManager::beaconRegionExited(const BeaconRegion& region) {
    stopRangingForBeacon(region);
    OST_LOG("Exited a beacon region, stopping beacon ranging and location updating.");
}

void OSTBeaconManager::beaconsRanged(const std::vector<Beacon>& nearestFirst, const BeaconRegion& region) {
    if (nearestFirst.empty()) {
        OST_LOG("No beacons were detected");
    } else {
        // The list is ordered nearest first, so the front is the one beacon to report.
        reportBeacon(nearestFirst.front());
    }
    // Runs after an empty result too, so ranging ends after one answer either way.
    stopRangingForBeacon(region);
}

void OSTBeaconManager::reportBeacon(const Beacon& beacon) {
    Date now = AppContext::current().clock().now();
    std::string uuid = upperCased(beacon.proximityUUID);
    std::string major = std::to_string(beacon.major);
    std::string minor = std::to_string(beacon.minor);
    if (OSTAppStateManager::shared().isLoggedIn() && shouldSendRequestForBeacon(beacon, now)) {
        // Written before the call, so another ranging result that arrives while the request is
        // under way finds the new date and sends nothing.
        saveLatestRequestDate(now, beacon);
        OSTWebService::shared().notifyDetectionOfBeaconWithUUID(
            uuid, major, minor, [] { OST_LOG("Successfully notified server of beacon detection"); },
            [this, beacon](const OSTServiceError& error, bool, int) {
                // Withdraws the date so that the beacon qualifies again. The lambda holds its own
                // copy of the beacon, because the caller's reference may be gone when the answer
                // arrives.
                removeLatestRequestDateForBeacon(beacon);
                OST_LOG("Unable to notify server of beacon detection. Error: {}", error.description());
            });
    }
    OST_LOG("UUID: {} Major: {} Minor: {}", uuid, major, minor);
}

}  // namespace ost
