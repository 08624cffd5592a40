#pragma once

#include <string_view>

// What the chain fixes when it builds the app. Addresses of the chain's own service and of the
// ride-estimate API are settings instead (see OSTServiceSettings), so that a build can point at the
// sample service.
namespace ost::OSTAppConfiguration {

// The proximity UUID shared by every beacon in the chain's hotels.
inline constexpr std::string_view beaconProximityUUID = "5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17";
inline constexpr std::string_view beaconRegionIdentifier = "ost_beacon_region_identifier";

// The chain's reservations line, as shown to the guest.
inline constexpr std::string_view reservationsPhoneNumber = "1-800-555-0142";

inline constexpr std::string_view mealOrderingSiteAddress = "https://dine.ostrel.example";
inline constexpr std::string_view veyraJoinPageAddress = "https://veyra.ostrel.example/join";

// The web root of the maps service that takes "sll", "saddr" and "daddr" queries.
inline constexpr std::string_view mapsServiceRoot = "https://maps.google.com";

}  // namespace ost::OSTAppConfiguration
