#pragma once

#include <optional>
#include <string>

#include "model/OSTProperty.h"

// Hands a ride to the hotel over to the ride application, or to the ride service's sign-up page
// when the application is not installed.
namespace ost::OSTUberHandOff {

inline constexpr const char* kUberAppAddress = "uber://";

// The address for the ride application (`appInstalled`) or the sign-up page. Every query value is
// escaped on its own; a value that is missing is left out rather than written as a placeholder.
std::string addressForProperty(const OSTProperty& property, const std::optional<std::string>& productId,
                               const std::optional<std::string>& currentLatitude,
                               const std::optional<std::string>& currentLongitude, bool appInstalled);

// Opens the ride application when the system can, else the sign-up page when the system can open
// that; otherwise nothing happens.
void ost_openUberURLWithProperty(const OSTProperty& property, const std::optional<std::string>& productId,
                                 const std::optional<std::string>& currentLatitude,
                                 const std::optional<std::string>& currentLongitude);

}  // namespace ost::OSTUberHandOff
