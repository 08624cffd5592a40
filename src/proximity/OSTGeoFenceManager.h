#pragma once

#include <vector>

#include "model/OSTPointOfInterest.h"
#include "platform/LocationObserver.h"
#include "platform/LocationServices.h"

namespace ost {

// Geofences round the points of interest of the hotels of the guest's current stays. Region
// events are only logged. The app does not start it: nothing reacts to its events, and starting it
// would ask the guest for location permission for no visible benefit.
class OSTGeoFenceManager final : public LocationObserver {
  public:
    OSTGeoFenceManager();
    ~OSTGeoFenceManager() override;
    OSTGeoFenceManager(const OSTGeoFenceManager&) = delete;
    OSTGeoFenceManager& operator=(const OSTGeoFenceManager&) = delete;

    static OSTGeoFenceManager& shared();

    void startListeningForNotifications();
    void startMonitoringGeoFencesIfEnabled();
    bool locationEnabled();
    void resetGeoFences();
    void setupPointOfInterestRegions();
    void startMonitoringGeoFences();
    void stopMonitoringGeoFences();
    CircularRegion regionForPointOfInterest(const OSTPointOfInterest& pointOfInterest) const;

    const std::vector<CircularRegion>& pointOfInterestRegions() const { return pointOfInterestRegions_; }

    void authorizationChanged(LocationAuthorizationStatus status) override;
    void circularRegionStateDetermined(RegionState state, const CircularRegion& region) override;
    void circularRegionMonitoringStarted(const CircularRegion& region) override;
    void circularRegionEntered(const CircularRegion& region) override;
    void circularRegionExited(const CircularRegion& region) override;

  private:
    LocationServices& locationManager_;
    std::vector<CircularRegion> pointOfInterestRegions_;
};

}  // namespace ost
