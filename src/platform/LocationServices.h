#pragma once

#include <optional>
#include <vector>

#include "LocationObserver.h"
#include "LocationTypes.h"

namespace ost {

// The platform's location services and Bluetooth power state, shared by every manager of the app:
// authorization, location updates, region monitoring (beacon and circular regions; the monitored
// set belongs to the app as a whole), beacon ranging. Events go to every registered observer.
class LocationServices {
  public:
    // The one the front end installed in the current app context; in tests and tools that install
    // none, a stand-in that reports nothing until told to, put in place on first use.
    static LocationServices& shared();

    virtual ~LocationServices() = default;

    virtual bool locationServicesEnabled() const = 0;
    virtual LocationAuthorizationStatus authorizationStatus() const = 0;
    virtual bool canRequestAlwaysAuthorization() const = 0;
    virtual void requestAlwaysAuthorization() = 0;
    virtual bool bluetoothPoweredOn() const = 0;
    virtual double maximumRegionMonitoringDistance() const = 0;
    virtual std::optional<Coordinate> lastLocation() const = 0;

    // Updates run while any client (a LocationClient) asks for them; each stops only its own request.
    virtual void startUpdatingLocation(const void* client) = 0;
    virtual void stopUpdatingLocation(const void* client) = 0;
    virtual bool isUpdatingLocation() const = 0;

    virtual void startMonitoring(const BeaconRegion& region) = 0;
    virtual void startMonitoring(const CircularRegion& region) = 0;
    virtual void stopMonitoring(const std::string& regionIdentifier) = 0;
    virtual std::vector<std::string> monitoredRegionIdentifiers() const = 0;
    virtual std::vector<CircularRegion> monitoredCircularRegions() const = 0;

    virtual void startRangingBeacons(const BeaconRegion& region) = 0;
    virtual void stopRangingBeacons(const BeaconRegion& region) = 0;
    virtual bool isRangingBeacons() const = 0;

    virtual void addObserver(LocationObserver* observer) = 0;
    virtual void removeObserver(LocationObserver* observer) = 0;
};

}  // namespace ost
