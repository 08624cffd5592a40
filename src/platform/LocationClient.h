#pragma once

#include "LocationServices.h"

namespace ost {

// One part of the app that asks for location updates. The shared location services keep updating
// while at least one client asks, so a client that stops (or goes away) never stops another's updates.
// Fixes still reach every observer of the services.
class LocationClient {
  public:
    explicit LocationClient(LocationServices& services) : services_(services) {}
    ~LocationClient() { stopUpdatingLocation(); }
    LocationClient(const LocationClient&) = delete;
    LocationClient& operator=(const LocationClient&) = delete;

    LocationServices& services() const { return services_; }
    void startUpdatingLocation() { services_.startUpdatingLocation(this); }
    void stopUpdatingLocation() { services_.stopUpdatingLocation(this); }

  private:
    LocationServices& services_;
};

}  // namespace ost
