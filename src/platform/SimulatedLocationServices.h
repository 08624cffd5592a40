#pragma once

#include <map>
#include <mutex>
#include <set>

#include "LocationServices.h"

namespace ost {

// Location services with no radio behind them: tests and the console set the permission, Bluetooth
// and position, and make beacons and regions appear. Events are delivered on the main queue.
class SimulatedLocationServices final : public LocationServices {
  public:
    bool locationServicesEnabled() const override;
    LocationAuthorizationStatus authorizationStatus() const override;
    bool canRequestAlwaysAuthorization() const override { return true; }
    void requestAlwaysAuthorization() override;
    bool bluetoothPoweredOn() const override;
    double maximumRegionMonitoringDistance() const override { return maximumDistance_; }
    std::optional<Coordinate> lastLocation() const override;

    void startUpdatingLocation(const void* client) override;
    void stopUpdatingLocation(const void* client) override;
    bool isUpdatingLocation() const override;

    void startMonitoring(const BeaconRegion& region) override;
    void startMonitoring(const CircularRegion& region) override;
    void stopMonitoring(const std::string& regionIdentifier) override;
    std::vector<std::string> monitoredRegionIdentifiers() const override;
    std::vector<CircularRegion> monitoredCircularRegions() const override;

    void startRangingBeacons(const BeaconRegion& region) override;
    void stopRangingBeacons(const BeaconRegion& region) override;
    bool isRangingBeacons() const override;

    void addObserver(LocationObserver* observer) override;
    void removeObserver(LocationObserver* observer) override;

    // Driving the simulation.
    void setLocationServicesEnabled(bool enabled);
    void setAuthorizationStatus(LocationAuthorizationStatus status);  // reports the change
    // What the person answers when asked for "always" authorization; none leaves the status as is.
    void setAuthorizationAnswer(std::optional<LocationAuthorizationStatus> answer);
    int authorizationRequestCount() const;
    void setBluetoothPoweredOn(bool poweredOn);                // reports the change
    void setLocation(Coordinate coordinate);                   // reported while updating
    void enterBeaconRegion(const std::string& proximityUUID);  // reported for a monitored region
    void exitBeaconRegion(const std::string& proximityUUID);
    // Delivers the beacons (nearest first) to observers if a ranging region with their UUID is active.
    bool rangeBeacons(const std::vector<Beacon>& nearestFirst);
    void setMaximumRegionMonitoringDistance(double meters) { maximumDistance_ = meters; }

  private:
    template <class Event>
    void notify(Event event);

    mutable std::mutex mutex_;
    std::vector<LocationObserver*> observers_;
    bool enabled_ = true;
    LocationAuthorizationStatus status_ = LocationAuthorizationStatus::notDetermined;
    std::optional<LocationAuthorizationStatus> answer_ = LocationAuthorizationStatus::authorizedAlways;
    int authorizationRequests_ = 0;
    bool bluetoothOn_ = false;
    std::set<const void*> updatingClients_;  // the clients that asked for updates
    std::optional<Coordinate> location_;
    std::map<std::string, BeaconRegion> monitoredBeaconRegions_;
    std::vector<CircularRegion> monitoredCircularRegions_;
    std::vector<BeaconRegion> rangedRegions_;
    double maximumDistance_ = 10000;
};

}  // namespace ost
