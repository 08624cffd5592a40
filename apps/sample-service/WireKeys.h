#pragma once

#include <array>
#include <string_view>

namespace ost::sample {

// The JSON keys of each record the app maps, so the data file can hold nothing the app would not
// read and every answer carries exactly these keys.
struct WireKeys {
    static constexpr auto property = std::to_array<std::string_view>({"tessel_code",
                                                                      "property_name",
                                                                      "address",
                                                                      "city",
                                                                      "state",
                                                                      "zip",
                                                                      "brand_name",
                                                                      "hotel_website_url",
                                                                      "checkin_time",
                                                                      "checkout_time",
                                                                      "qln",
                                                                      "email_address",
                                                                      "sms_phone_number",
                                                                      "phone_number",
                                                                      "ostrel_regional_phone",
                                                                      "latitude",
                                                                      "longitude",
                                                                      "valet_response_time_minutes",
                                                                      "luggage_response_time_minutes",
                                                                      "check_out_time_increment_minutes",
                                                                      "time_zone"});
    static constexpr auto features = std::to_array<std::string_view>(
        {"item_request_enabled", "order_meal_enabled", "transportation_enabled", "valet_service_enabled",
         "hotel_info_enabled", "contact_hotel_enabled", "luggage_assistance_enabled", "uber_enabled"});
    static constexpr auto roomAttribute = std::to_array<std::string_view>({"id", "name", "display_order"});
    static constexpr auto pointOfInterest =
        std::to_array<std::string_view>({"name", "latitude", "longitude", "radius_meters"});
    static constexpr auto room = std::to_array<std::string_view>(
        {"type", "room_number", "description", "image", "room_attribute_ids"});
    static constexpr auto item = std::to_array<std::string_view>(
        {"code", "name", "description", "popularity_rank", "purchase_type", "max_order"});
    static constexpr auto category = std::to_array<std::string_view>({"name", "display_order", "item_codes"});
};

}  // namespace ost::sample
