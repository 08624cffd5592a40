#include "OSTLodgingReservationJSON.h"

#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace ost {

namespace {

nlohmann::json lodgingBusiness(const OSTStayExportDetails& details) {
    nlohmann::json address = {{"@type", "PostalAddress"},
                              {"streetAddress", details.street},
                              {"addressLocality", details.city},
                              {"addressRegion", details.region},
                              {"postalCode", details.postalCode}};
    nlohmann::json hotel = {{"@type", "LodgingBusiness"}, {"name", details.hotelName}, {"address", address}};
    if (details.telephone) {
        hotel["telephone"] = *details.telephone;
    }
    if (details.latitude && details.longitude) {
        hotel["geo"] = {
            {"@type", "GeoCoordinates"}, {"latitude", *details.latitude}, {"longitude", *details.longitude}};
    }
    return hotel;
}

// Safe inside <script>: these characters only ever occur within JSON strings.
std::string escapedForMarkup(const std::string& json) {
    std::string escaped;
    escaped.reserve(json.size());
    for (char c : json) {
        switch (c) {
            case '<':
                escaped += "\\u003c";
                break;
            case '>':
                escaped += "\\u003e";
                break;
            case '&':
                escaped += "\\u0026";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string OSTLodgingReservationJSON::dateTimeText(const OSTStayExportDetails& details,
                                                    const OSTHotelWallTime& wallTime) {
    std::string day = fmt::format("{:04}-{:02}-{:02}", wallTime.year, wallTime.month, wallTime.day);
    if (!wallTime.time) {
        return day;
    }
    std::string text = fmt::format("{}T{:02}:{:02}:00", day, wallTime.time->hour, wallTime.time->minutes);
    if (auto offset = details.utcOffsetSecondsAt(wallTime)) {
        int minutes = std::abs(*offset) / 60;
        text += fmt::format("{}{:02}:{:02}", *offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

std::string OSTLodgingReservationJSON::jsonLdForStay(const OSTStayExportDetails& details) {
    nlohmann::json reservation = {
        {"@context", "https://schema.org"},
        {"@type", "LodgingReservation"},
        {"reservationNumber", details.confirmationNumber},
        {"reservationStatus", details.cancelled ? "https://schema.org/ReservationCancelled"
                                                : "https://schema.org/ReservationConfirmed"},
        {"underName", {{"@type", "Person"}, {"name", details.guestName}}},
        {"reservationFor", lodgingBusiness(details)},
        {"checkinTime", dateTimeText(details, details.checkIn)},
        {"checkoutTime", dateTimeText(details, details.checkOut)},
    };
    // Invalid UTF-8 cannot reach here (the details are cleaned), but a dump must never throw.
    return escapedForMarkup(reservation.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n";
}

}  // namespace ost
