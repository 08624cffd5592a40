/*
 * Builds the address that carries a ride request and opens it. The system is first asked whether
 * it can open the ride application's scheme; the answer picks one of two address forms, which
 * share the query builder but differ in parameter names and in how the pick-up point is given.
 * Nothing is kept between calls.
 */
#include "OSTUberHandOff.h"

#include <utility>
#include <vector>

#include "hotel/OSTStayAddresses.h"
#include "platform/UrlOpener.h"
#include "service/OSTServiceSettings.h"

namespace ost::OSTUberHandOff {

namespace {

using Parameters = std::vector<std::pair<const char*, std::optional<std::string>>>;

// Turns an empty setting into a missing value, so that query() leaves its key out instead of
// writing "client_id=" with nothing after it.
std::optional<std::string> unlessEmpty(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional(value);
}

// Keeps the order of the list. The "&" depends on the text written so far, not on the position in
// the list, so a skipped first value leaves no stray separator: without a client id and with
// product "a" the text starts "product_id=a&action=". Keys are escaped as well, since some contain
// square brackets.
std::string query(const Parameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!value) {
            continue;
        }
        text += text.empty() ? "" : "&";
        text += OSTStayAddresses::percentEscapedComponent(key);
        text += '=';
        text += OSTStayAddresses::percentEscapedComponent(*value);
    }
    return text;
}

UrlOpener& urlOpener() {
    return UrlOpener::shared();
}

}  // namespace

std::string addressForProperty(const OSTProperty& property, const std::optional<std::string>& productId,
                               const std::optional<std::string>& currentLatitude,
                               const std::optional<std::string>& currentLongitude, bool appInstalled) {
    const auto& settings = OSTServiceSettings::shared();
    auto clientId = unlessEmpty(settings.rideClientId);
    // The application is told to use its own idea of the guest's position, so the coordinates
    // passed in are used only by the sign-up form below.
    if (appInstalled) {
        return std::string(kUberAppAddress) + "?" +
               query({{"client_id", clientId},
                      {"product_id", productId},
                      {"action", "setPickup"},
                      {"pickup", "my_location"},
                      {"dropoff[latitude]", property.latitude},
                      {"dropoff[longitude]", property.longitude},
                      {"dropoff[nickname]", property.name}});
    }
    return settings.rideSignUpRoot + "/sign-up?" +
           query({{"client_id", clientId},
                  {"product_id", productId},
                  {"pickup_latitude", currentLatitude},
                  {"pickup_longitude", currentLongitude},
                  {"dropoff_latitude", property.latitude},
                  {"dropoff_longitude", property.longitude},
                  {"dropoff_nickname", property.name}});
}

void ost_openUberURLWithProperty(const OSTProperty& property, const std::optional<std::string>& productId,
                                 const std::optional<std::string>& currentLatitude,
                                 const std::optional<std::string>& currentLongitude) {
    UrlOpener& opener = urlOpener();
    // Only the bare scheme is asked about, so the full address is built once it is known which
    // form is needed.
    if (opener.canOpenURL(kUberAppAddress)) {
        opener.openURL(addressForProperty(property, productId, currentLatitude, currentLongitude, true));
        return;
    }
    std::string signUp = addressForProperty(property, productId, currentLatitude, currentLongitude, false);
    if (opener.canOpenURL(signUp)) {
        opener.openURL(signUp);
    }
}

}  // namespace ost::OSTUberHandOff
