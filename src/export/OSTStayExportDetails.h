#pragma once

#include <optional>
#include <string>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/OSTTimeOfDay.h"
#include "platform/Date.h"

namespace ost {

// A clock reading at the hotel: a day, and a time of day when one is known.
struct OSTHotelWallTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    std::optional<OSTTimeOfDay> time;

    bool operator==(const OSTHotelWallTime&) const = default;
};

// What a booking added to a stay after it was made: a later check-out, a taxi.
struct OSTStayBookings {
    std::optional<Date> checkOutTime;
    std::optional<Date> taxiPickupTime;

    bool operator==(const OSTStayBookings&) const = default;
};

// The stay as the exports write it, taken from the stored records once and cleaned on the way in: text
// without control characters (newlines kept) and bounded in length, a time zone only when ICU knows
// it, coordinates only when they are numbers in range. The exports write nothing else of the service's.
struct OSTStayExportDetails {
    std::string uid;  // the same for the reservation on every export
    int sequence = 0;
    bool cancelled = false;
    std::string hotelName;
    std::string street;
    std::string city;
    std::string region;
    std::string postalCode;
    std::optional<std::string> telephone;
    std::string confirmationNumber;
    std::string guestName;
    std::optional<std::string> timeZone;  // IANA name; none means floating local times
    OSTHotelWallTime checkIn;
    OSTHotelWallTime checkOut;  // the booked check-out time when there is one
    std::optional<OSTHotelWallTime> taxiPickup;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // None when the reservation has no usable arrival or departure day.
    static std::optional<OSTStayExportDetails> forStay(const OSTReservation& reservation,
                                                       const OSTProperty& property,
                                                       const OSTStayBookings& bookings = {});

    // "stay-<hex of the hotel code>-<hex of the reservation's identifier>@mystay.ostrel.app": only
    // letters and digits from the service's values, however they are written.
    static std::string uidForReservation(const OSTReservation& reservation);

    // The address as one text: the street, then "city, region postal code".
    std::string addressText() const;

    // The instant of a wall time at the hotel: in its zone when known, else the device's.
    Date instantOf(const OSTHotelWallTime& wallTime) const;
    // The zone's offset from UTC at that wall time, in seconds; none without a zone.
    std::optional<int> utcOffsetSecondsAt(const OSTHotelWallTime& wallTime) const;
};

// Service text made safe to carry: invalid UTF-8 replaced, control characters other than the newline
// removed (a carriage return becomes a newline), at most `maximumCharacters` code points kept.
std::string ost_exportableText(const std::string& text, size_t maximumCharacters = 500);

}  // namespace ost
