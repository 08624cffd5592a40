#include "OSTProperty.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "OSTStringAdditions.h"
#include "RecordMapping.h"

namespace ost {

namespace {

using P = OSTProperty;

const std::array<Field<P>, 28> fields{{
    {"tesselCode", "tessel_code", &P::tesselCode},
    {"name", "property_name", &P::name},
    {"address", "address", &P::address},
    {"city", "city", &P::city},
    {"state", "state", &P::state},
    {"zip", "zip", &P::zip},
    {"brandName", "brand_name", &P::brandName},
    {"hotelWebsiteURL", "hotel_website_url", &P::hotelWebsiteURL},
    {"defaultCheckInTime", "checkin_time", &P::defaultCheckInTime},
    {"defaultCheckOutTime", "checkout_time", &P::defaultCheckOutTime},
    {"isRequestAnItemEnabled", "qln.features.item_request_enabled", &P::isRequestAnItemEnabled},
    {"isOrderMealEnabled", "qln.features.order_meal_enabled", &P::isOrderMealEnabled},
    {"isTransportationEnabled", "qln.features.transportation_enabled", &P::isTransportationEnabled},
    {"isValetServiceEnabled", "qln.features.valet_service_enabled", &P::isValetServiceEnabled},
    {"isHotelInformationEnabled", "qln.features.hotel_info_enabled", &P::isHotelInformationEnabled},
    {"isContactHotelEnabled", "qln.features.contact_hotel_enabled", &P::isContactHotelEnabled},
    {"isLuggageAssistanceEnabled", "qln.features.luggage_assistance_enabled", &P::isLuggageAssistanceEnabled},
    {"isUberEnabled", "qln.features.uber_enabled", &P::isUberEnabled},
    {"email", "email_address", &P::email},
    {"smsPhoneNumber", "sms_phone_number", &P::smsPhoneNumber},
    {"phoneNumber", "phone_number", &P::phoneNumber},
    {"regionalPhoneNumber", "ostrel_regional_phone", &P::regionalPhoneNumber},
    {"latitude", "latitude", &P::latitude},
    {"longitude", "longitude", &P::longitude},
    {"valetResponseTimeMinutes", "valet_response_time_minutes", &P::valetResponseTimeMinutes},
    {"luggageResponseTimeMinutes", "luggage_response_time_minutes", &P::luggageResponseTimeMinutes},
    {"checkOutTimeIncrementMinutes", "check_out_time_increment_minutes", &P::checkOutTimeIncrementMinutes},
    {"timeZone", "time_zone", &P::timeZone},
}};

// The view points into the caller's string, so the argument must outlive it; passing a temporary
// would leave the view dangling.
std::string_view orEmpty(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : "";
}

}  // namespace

FieldTable<OSTProperty> OSTProperty::fieldTable() {
    return fields;
}

OSTProperty OSTProperty::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTProperty>(row);
}

const std::optional<std::string>& OSTProperty::phoneNumberOrRegional() {
    // Only an unset number takes the fallback; one that is set but empty is kept. With both unset
    // nothing is fixed yet, so a regional number arriving later is still picked up by the next
    // call. The returned reference is to the member itself and lives as long as the hotel.
    if (!phoneNumber) {
        phoneNumber = regionalPhoneNumber;
    }
    return phoneNumber;
}

std::optional<std::string> OSTProperty::phoneNumberOrRegional() const {
    return phoneNumber ? phoneNumber : regionalPhoneNumber;
}

std::string OSTProperty::cityStateAndZipFormat() const {
    // The separators are printed even when parts are missing: without a state, "Austin" and
    // "78701" give "Austin,  78701" with two spaces.
    return fmt::format("{}, {} {}", orEmpty(city), orEmpty(state), orEmpty(zip));
}

std::string OSTProperty::formattedStringForTime(std::string_view time) {
    std::string lowered(time);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The empty check must come first, since front() on an empty string is undefined. Just one
    // zero goes, so "00:30" becomes "0:30" and "12:00 PM" keeps both digits.
    if (!lowered.empty() && lowered.front() == '0') {
        lowered.erase(0, 1);
    }
    return ost_keptOnOneLine(lowered);
}

}  // namespace ost
