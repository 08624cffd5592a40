#pragma once

#include <string>
#include <string_view>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"

// The addresses the stay hub hands to the operating system: the meal-ordering site, the hotel's web
// page, its telephone, text-message and e-mail channels, and the hotel as a route's end.
namespace ost::OSTStayAddresses {

// Percent-escapes (UTF-8) every byte that may not appear in an address; reserved characters such as
// ":/?&=#" and escapes already present ("%20") stay as they are.
std::string percentEscapedAddress(std::string_view address);
// Percent-escapes everything but the unreserved characters and those in `keep`, so an outside value
// stays one path segment or one query value.
std::string percentEscapedComponent(std::string_view value, std::string_view keep = {});

// The meal-ordering site for the hotel, naming the guest and the room (empty without one).
std::string mealOrderAddress(const OSTReservation& reservation, const OSTProperty& property);
// The hotel's web page, escaped; empty when the hotel has none.
std::string hotelInformationAddress(const OSTProperty& property);
// "telprompt://" with the hotel's number as "+" and digits; empty when the hotel has no number.
std::string callAddress(const OSTProperty& property);
std::string messageAddress(const OSTProperty& property);
std::string emailAddress(const OSTProperty& property);

// The route source or destination that stands for the guest's own position.
inline constexpr std::string_view kCurrentLocation = "Current+Location";
// "address, city, state, zip" with every space given as "+".
std::string hotelRouteAddress(const OSTProperty& property);

}  // namespace ost::OSTStayAddresses
