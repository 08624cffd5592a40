#include "OSTStayExportDetails.h"

#include <fmt/format.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/AppContext.h"

namespace ost {

namespace {

std::string hexOf(const std::string& text) {
    std::string hex;
    for (unsigned char c : text) {
        hex += fmt::format("{:02x}", c);
    }
    return hex;
}

// "yyyy-MM-dd" and nothing else.
std::optional<OSTHotelWallTime> dayOf(const std::optional<std::string>& raw) {
    if (!raw || raw->size() != 10 || (*raw)[4] != '-' || (*raw)[7] != '-') {
        return std::nullopt;
    }
    OSTHotelWallTime day;
    auto read = [&](size_t from, size_t length, int& value) {
        const char* begin = raw->data() + from;
        auto [end, error] = std::from_chars(begin, begin + length, value);
        return error == std::errc() && end == begin + length;
    };
    if (!read(0, 4, day.year) || !read(5, 2, day.month) || !read(8, 2, day.day) || day.month < 1 ||
        day.month > 12 || day.day < 1 || day.day > 31) {
        return std::nullopt;
    }
    return day;
}

std::optional<double> coordinateOf(const std::optional<std::string>& text, double limit) {
    if (!text) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

// A zone ICU knows by that very name (not its "unknown" stand-in), written in the IANA alphabet.
std::optional<std::string> knownZone(const std::optional<std::string>& zone) {
    if (!zone || zone->empty() || zone->size() > 64) {
        return std::nullopt;
    }
    for (char c : *zone) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) {
            return std::nullopt;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystem = false;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(*zone), canonical, isSystem, status);
    if (U_FAILURE(status) || !isSystem) {
        return std::nullopt;
    }
    return zone;
}

std::unique_ptr<icu::Calendar> calendarIn(const std::string& zoneId) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)), status);
    return U_SUCCESS(status) ? std::move(calendar) : nullptr;
}

std::string zoneOrDevice(const std::optional<std::string>& zone) {
    return zone ? *zone : AppContext::current().deviceSettings().timeZoneId();
}

OSTHotelWallTime wallTimeOf(Date instant, const std::string& zoneId) {
    OSTHotelWallTime wall;
    auto calendar = calendarIn(zoneId);
    if (!calendar) {
        return wall;
    }
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(instant.secondsSince1970 * 1000.0, status);
    wall.year = calendar->get(UCAL_YEAR, status);
    wall.month = calendar->get(UCAL_MONTH, status) + 1;
    wall.day = calendar->get(UCAL_DATE, status);
    wall.time = OSTTimeOfDay{calendar->get(UCAL_HOUR_OF_DAY, status), calendar->get(UCAL_MINUTE, status)};
    return wall;
}

}  // namespace

std::string ost_exportableText(const std::string& text, size_t maximumCharacters) {
    std::string clean;
    size_t characters = 0;
    int32_t length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (int32_t i = 0; i < length && characters < maximumCharacters;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            c = 0xFFFD;
        }
        if (c == '\r') {
            // "\r\n" is one line break; a lone "\r" is one too.
            if (i < length && bytes[i] == '\n') {
                continue;
            }
            c = '\n';
        }
        if ((c < 0x20 && c != '\n') || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) {
            continue;
        }
        char encoded[4];
        int32_t size = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(encoded), size, c);
        clean.append(encoded, static_cast<size_t>(size));
        ++characters;
    }
    return clean;
}

std::string OSTStayExportDetails::uidForReservation(const OSTReservation& reservation) {
    const std::optional<std::string>& id =
        reservation.reservationNameId ? reservation.reservationNameId : reservation.reservationId;
    return fmt::format("stay-{}-{}@mystay.ostrel.app", hexOf(reservation.tesselCode.value_or("")),
                       hexOf(id.value_or(reservation.confirmationNumber.value_or(""))));
}

std::optional<OSTStayExportDetails> OSTStayExportDetails::forStay(const OSTReservation& reservation,
                                                                  const OSTProperty& property,
                                                                  const OSTStayBookings& bookings) {
    auto arrival = dayOf(reservation.checkInDateRaw);
    auto departure = dayOf(reservation.checkOutDateRaw);
    if (!arrival || !departure) {
        return std::nullopt;
    }
    OSTStayExportDetails details;
    details.uid = uidForReservation(reservation);
    details.hotelName = ost_exportableText(property.name.value_or(""));
    details.street = ost_exportableText(property.address.value_or(""));
    details.city = ost_exportableText(property.city.value_or(""), 100);
    details.region = ost_exportableText(property.state.value_or(""), 100);
    details.postalCode = ost_exportableText(property.zip.value_or(""), 40);
    if (auto phone = property.phoneNumberOrRegional(); phone && !phone->empty()) {
        details.telephone = ost_exportableText(*phone, 40);
    }
    details.confirmationNumber = ost_exportableText(reservation.confirmationNumber.value_or(""), 60);
    details.guestName = ost_exportableText(reservation.guestName.value_or(""), 200);
    details.timeZone = knownZone(property.timeZone);
    details.latitude = coordinateOf(property.latitude, 90);
    details.longitude = coordinateOf(property.longitude, 180);
    if (!details.latitude || !details.longitude) {
        details.latitude.reset();
        details.longitude.reset();
    }
    details.checkIn = *arrival;
    details.checkIn.time = OSTTimeOfDay::fromText(property.defaultCheckInTime.value_or(""));
    details.checkOut = *departure;
    details.checkOut.time = OSTTimeOfDay::fromText(property.defaultCheckOutTime.value_or(""));
    std::string zone = zoneOrDevice(details.timeZone);
    if (bookings.checkOutTime) {
        details.checkOut = wallTimeOf(*bookings.checkOutTime, zone);
    }
    if (bookings.taxiPickupTime) {
        details.taxiPickup = wallTimeOf(*bookings.taxiPickupTime, zone);
    }
    return details;
}

std::string OSTStayExportDetails::addressText() const {
    std::string locality = city;
    if (!region.empty() || !postalCode.empty()) {
        locality += fmt::format("{}{}{}{}", locality.empty() ? "" : ", ", region,
                                region.empty() || postalCode.empty() ? "" : " ", postalCode);
    }
    if (street.empty() || locality.empty()) {
        return street + locality;
    }
    return street + "\n" + locality;
}

Date OSTStayExportDetails::instantOf(const OSTHotelWallTime& wallTime) const {
    auto calendar = calendarIn(zoneOrDevice(timeZone));
    if (!calendar) {
        return Date{};
    }
    calendar->clear();
    OSTTimeOfDay time = wallTime.time.value_or(OSTTimeOfDay{});
    calendar->set(wallTime.year, wallTime.month - 1, wallTime.day, time.hour, time.minutes, 0);
    UErrorCode status = U_ZERO_ERROR;
    UDate milliseconds = calendar->getTime(status);
    return U_SUCCESS(status) ? Date::fromSeconds(milliseconds / 1000.0) : Date{};
}

std::optional<int> OSTStayExportDetails::utcOffsetSecondsAt(const OSTHotelWallTime& wallTime) const {
    if (!timeZone) {
        return std::nullopt;
    }
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(*timeZone)));
    int32_t raw = 0;
    int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(instantOf(wallTime).secondsSince1970 * 1000.0, false, raw, daylight, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return (raw + daylight) / 1000;
}

}  // namespace ost
