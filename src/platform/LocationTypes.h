#pragma once

#include <optional>
#include <string>

namespace ost {

enum class LocationAuthorizationStatus {
    notDetermined,
    restricted,
    denied,
    authorizedAlways,
    authorizedWhenInUse
};

enum class RegionState { unknown, inside, outside };

// A region of beacons sharing one proximity UUID (upper-case UUID text), optionally narrowed by major
// and minor numbers.
struct BeaconRegion {
    std::string proximityUUID;
    std::string identifier;
    std::optional<int> major;
    std::optional<int> minor;
};

// A circle on the map, in decimal degrees and metres.
struct CircularRegion {
    double latitude = 0;
    double longitude = 0;
    double radiusMeters = 0;
    std::string identifier;
};

// One beacon seen while ranging.
struct Beacon {
    std::string proximityUUID;
    int major = 0;
    int minor = 0;
    double accuracyMeters = -1;
};

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
};

}  // namespace ost
