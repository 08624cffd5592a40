#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/LocationClient.h"
#include "platform/LocationObserver.h"
#include "platform/LocationServices.h"

namespace ost {

// Watches for the chain's beacons and tells the service which one the guest's phone is near, at
// most once a day per beacon. Ranging is one-shot: each result stops it until the next trigger
// (region entry, activation, sign-in, Bluetooth turning on).
class OSTBeaconManager final : public LocationObserver {
  public:
    OSTBeaconManager();
    ~OSTBeaconManager() override;
    OSTBeaconManager(const OSTBeaconManager&) = delete;
    OSTBeaconManager& operator=(const OSTBeaconManager&) = delete;

    static OSTBeaconManager& shared();

    void startRangingForBeacons();
    void stopRangingForBeacon(const BeaconRegion& region);

    static std::string getKeyForBeacon(const Beacon& beacon);
    std::optional<Date> getLastRequestDateForBeacon(const Beacon& beacon);
    bool shouldSendRequestForBeacon(const Beacon& beacon, Date currentDate);
    void saveLatestRequestDate(Date date, const Beacon& beacon);
    void removeLatestRequestDateForBeacon(const Beacon& beacon);

    const BeaconRegion& beaconRegion() const { return beaconRegion_; }
    bool bluetoothEnabled() const { return bluetoothEnabled_; }

    void bluetoothStateChanged(bool poweredOn) override;
    void beaconRegionEntered(const BeaconRegion& region) override;
    void beaconRegionExited(const BeaconRegion& region) override;
    void beaconsRanged(const std::vector<Beacon>& nearestFirst, const BeaconRegion& region) override;

  private:
    void reportBeacon(const Beacon& beacon);

    LocationServices& locationManager_;
    LocationClient locationClient_;  // its own request for updates, apart from any screen's
    BeaconRegion beaconRegion_;
    bool bluetoothEnabled_ = false;
};

}  // namespace ost
