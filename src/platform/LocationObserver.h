#pragma once

#include <vector>

#include "LocationTypes.h"

namespace ost {

// What location services and the Bluetooth radio report to the app's managers. Every method has an
// empty default, so a manager implements only what it listens to. Calls arrive on the main queue.
class LocationObserver {
  public:
    virtual ~LocationObserver() = default;

    virtual void authorizationChanged(LocationAuthorizationStatus) {}
    virtual void bluetoothStateChanged(bool /*poweredOn*/) {}
    virtual void beaconRegionEntered(const BeaconRegion&) {}
    virtual void beaconRegionExited(const BeaconRegion&) {}
    virtual void beaconsRanged(const std::vector<Beacon>& /*nearestFirst*/, const BeaconRegion&) {}
    virtual void circularRegionStateDetermined(RegionState, const CircularRegion&) {}
    virtual void circularRegionMonitoringStarted(const CircularRegion&) {}
    virtual void circularRegionEntered(const CircularRegion&) {}
    virtual void circularRegionExited(const CircularRegion&) {}
    virtual void locationUpdated(const Coordinate&) {}
};

}  // namespace ost
