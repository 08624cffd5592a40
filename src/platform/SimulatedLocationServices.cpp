/*
 * Holds a simulated location state that setters change and the location calls read, all under
 * mutex_. A change that observers should hear about goes through notify, which queues delivery on
 * the main queue of the current app context. Observers therefore hear nothing until that queue
 * runs, and by then the state may have moved on, so each event carries its own copy of the values.
 * Since mutex_ is not recursive, methods release it before calling notify or one another.
 */
#include "SimulatedLocationServices.h"

#include <algorithm>

#include "AppContext.h"

namespace ost {

// Copies the observer list when the event is raised, so an observer added afterwards does not get
// that event. The caller must not hold mutex_. The queued task uses this object, which must still
// exist when the main queue runs it.
template <class Event>
void SimulatedLocationServices::notify(Event event) {
    std::vector<LocationObserver*> observers;
    {
        std::lock_guard lock(mutex_);
        observers = observers_;
    }
    AppContext::current().mainQueue().async(
        [this, observers = std::move(observers), event = std::move(event)] {
            for (LocationObserver* observer : observers) {
                // An observer removed since the event was raised no longer hears it.
                bool stillObserving = false;
                {
                    // Checked again before each call, because an earlier observer in the same
                    // round may have removed a later one. Until the pointer is found in observers_
                    // it is only compared, not dereferenced.
                    std::lock_guard lock(mutex_);
                    stillObserving =
                        std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
                }
                if (stillObserving) {
                    // Called without the lock, so the observer may query this object, or add and
                    // remove observers, from its callback.
                    event(*observer);
                }
            }
        });
}

bool SimulatedLocationServices::locationServicesEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

LocationAuthorizationStatus SimulatedLocationServices::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

// Counts every request, even one that changes nothing. With no answer set the status stays
// notDetermined, so a later request can still be answered.
void SimulatedLocationServices::requestAlwaysAuthorization() {
    std::optional<LocationAuthorizationStatus> answer;
    {
        std::lock_guard lock(mutex_);
        ++authorizationRequests_;
        // The platform asks the person only once; later requests change nothing.
        if (status_ != LocationAuthorizationStatus::notDetermined) {
            return;
        }
        // Copied out because setAuthorizationStatus takes mutex_ itself.
        answer = answer_;
    }
    if (answer) {
        setAuthorizationStatus(*answer);
    }
}

bool SimulatedLocationServices::bluetoothPoweredOn() const {
    std::lock_guard lock(mutex_);
    return bluetoothOn_;
}

std::optional<Coordinate> SimulatedLocationServices::lastLocation() const {
    std::lock_guard lock(mutex_);
    return location_;
}

// Clients form a set, so one that starts twice needs only one stop. A known position is reported
// at once, and it goes to all observers, not just to this client.
void SimulatedLocationServices::startUpdatingLocation(const void* client) {
    std::optional<Coordinate> location;
    {
        std::lock_guard lock(mutex_);
        updatingClients_.insert(client);
        location = location_;
    }
    if (location) {
        notify([location = *location](LocationObserver& o) { o.locationUpdated(location); });
    }
}

void SimulatedLocationServices::stopUpdatingLocation(const void* client) {
    std::lock_guard lock(mutex_);
    updatingClients_.erase(client);
}

bool SimulatedLocationServices::isUpdatingLocation() const {
    std::lock_guard lock(mutex_);
    return !updatingClients_.empty();
}

// Starting again with the same identifier replaces the region. Unlike the circular overload, this
// raises no event.
void SimulatedLocationServices::startMonitoring(const BeaconRegion& region) {
    std::lock_guard lock(mutex_);
    monitoredBeaconRegions_[region.identifier] = region;
}

void SimulatedLocationServices::startMonitoring(const CircularRegion& region) {
    {
        std::lock_guard lock(mutex_);
        // Removing the old entry first keeps identifiers unique in the vector. A region started
        // again moves to the end.
        std::erase_if(monitoredCircularRegions_,
                      [&](const CircularRegion& r) { return r.identifier == region.identifier; });
        monitoredCircularRegions_.push_back(region);
    }
    notify([region](LocationObserver& o) { o.circularRegionMonitoringStarted(region); });
}

// Beacon and circular regions are stored apart, so an identifier used for both is removed from
// both.
void SimulatedLocationServices::stopMonitoring(const std::string& regionIdentifier) {
    std::lock_guard lock(mutex_);
    monitoredBeaconRegions_.erase(regionIdentifier);
    std::erase_if(monitoredCircularRegions_,
                  [&](const CircularRegion& r) { return r.identifier == regionIdentifier; });
}

// Lists beacon regions first, in identifier order, then circular regions in the order they were
// started. An identifier used for both kinds appears twice.
std::vector<std::string> SimulatedLocationServices::monitoredRegionIdentifiers() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> identifiers;
    for (const auto& [identifier, region] : monitoredBeaconRegions_) {
        identifiers.push_back(identifier);
    }
    for (const auto& region : monitoredCircularRegions_) {
        identifiers.push_back(region.identifier);
    }
    return identifiers;
}

std::vector<CircularRegion> SimulatedLocationServices::monitoredCircularRegions() const {
    std::lock_guard lock(mutex_);
    return monitoredCircularRegions_;
}

// The order of rangedRegions_ matters, since rangeBeacons picks the first match. Ranging a region
// again puts it last.
void SimulatedLocationServices::startRangingBeacons(const BeaconRegion& region) {
    std::lock_guard lock(mutex_);
    std::erase_if(rangedRegions_, [&](const BeaconRegion& r) { return r.identifier == region.identifier; });
    rangedRegions_.push_back(region);
}

// Only the identifier is compared, so the region passed need not be equal in its other fields.
void SimulatedLocationServices::stopRangingBeacons(const BeaconRegion& region) {
    std::lock_guard lock(mutex_);
    std::erase_if(rangedRegions_, [&](const BeaconRegion& r) { return r.identifier == region.identifier; });
}

bool SimulatedLocationServices::isRangingBeacons() const {
    std::lock_guard lock(mutex_);
    return !rangedRegions_.empty();
}

// Adding an observer twice has no effect, so it hears each event once and one removal is enough.
// The pointer is not owned: the observer must be removed before it is destroyed.
void SimulatedLocationServices::addObserver(LocationObserver* observer) {
    std::lock_guard lock(mutex_);
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void SimulatedLocationServices::removeObserver(LocationObserver* observer) {
    std::lock_guard lock(mutex_);
    std::erase(observers_, observer);
}

// Raises no event, so observers learn of this only by asking.
void SimulatedLocationServices::setLocationServicesEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

// The event is raised even when the status is the same as before.
void SimulatedLocationServices::setAuthorizationStatus(LocationAuthorizationStatus status) {
    {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    notify([status](LocationObserver& o) { o.authorizationChanged(status); });
}

void SimulatedLocationServices::setAuthorizationAnswer(std::optional<LocationAuthorizationStatus> answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

int SimulatedLocationServices::authorizationRequestCount() const {
    std::lock_guard lock(mutex_);
    return authorizationRequests_;
}

void SimulatedLocationServices::setBluetoothPoweredOn(bool poweredOn) {
    {
        std::lock_guard lock(mutex_);
        bluetoothOn_ = poweredOn;
    }
    notify([poweredOn](LocationObserver& o) { o.bluetoothStateChanged(poweredOn); });
}

// The position is kept even when no client is updating, so that the next startUpdatingLocation can
// report it.
void SimulatedLocationServices::setLocation(Coordinate coordinate) {
    bool updating = false;
    {
        std::lock_guard lock(mutex_);
        location_ = coordinate;
        updating = !updatingClients_.empty();
    }
    if (updating) {
        notify([coordinate](LocationObserver& o) { o.locationUpdated(coordinate); });
    }
}

void SimulatedLocationServices::enterBeaconRegion(const std::string& proximityUUID) {
    // A beacon region that nobody monitors still reaches the app as a region of that UUID, so the
    // app's own check of the UUID is exercised too.
    BeaconRegion region{proximityUUID, "simulated-" + proximityUUID, std::nullopt, std::nullopt};
    {
        std::lock_guard lock(mutex_);
        for (const auto& [identifier, monitored] : monitoredBeaconRegions_) {
            if (monitored.proximityUUID == proximityUUID) {
                // The loop goes on after a match, so the last one in identifier order wins: with
                // "a" and "b" monitored for the same UUID, the event carries "b".
                region = monitored;
            }
        }
    }
    notify([region](LocationObserver& o) { o.beaconRegionEntered(region); });
}

void SimulatedLocationServices::exitBeaconRegion(const std::string& proximityUUID) {
    // Chosen the same way as on entry, so both events name the same region as long as the
    // monitored set has not changed between them.
    BeaconRegion region{proximityUUID, "simulated-" + proximityUUID, std::nullopt, std::nullopt};
    {
        std::lock_guard lock(mutex_);
        for (const auto& [identifier, monitored] : monitoredBeaconRegions_) {
            if (monitored.proximityUUID == proximityUUID) {
                region = monitored;
            }
        }
    }
    notify([region](LocationObserver& o) { o.beaconRegionExited(region); });
}

// Returns true once an event is queued, which is before any observer has run, and false when no
// ranged region fits.
bool SimulatedLocationServices::rangeBeacons(const std::vector<Beacon>& nearestFirst) {
    std::optional<BeaconRegion> ranged;
    {
        std::lock_guard lock(mutex_);
        for (const auto& region : rangedRegions_) {
            // Only the nearest beacon's UUID is compared, but the whole list is delivered. With
            // regions for A and then B ranged, a list led by a B beacon goes out under B, even if
            // it also holds A beacons. An empty list matches the first ranged region, which lets a
            // test report that no beacon is near.
            bool matches = nearestFirst.empty() || nearestFirst.front().proximityUUID == region.proximityUUID;
            if (matches) {
                ranged = region;
                break;
            }
        }
    }
    if (!ranged) {
        return false;
    }
    notify([beacons = nearestFirst, region = *ranged](LocationObserver& o) {
        o.beaconsRanged(beacons, region);
    });
    return true;
}

}  // namespace ost
