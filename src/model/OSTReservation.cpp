#include "OSTReservation.h"

#include <array>

#include "OSTDateAdditions.h"
#include "RecordMapping.h"

namespace ost {

namespace {

using R = OSTReservation;
constexpr auto dateTime = JsonConversion::dateTime;

const std::array<Field<R>, 22> fields{{
    {"tesselCode", "tessel_code", &R::tesselCode},
    {"reservationId", "reservation_id", &R::reservationId},
    {"reservationNameId", "reservation_name_id", &R::reservationNameId},
    {"checkInDateRaw", "checkin_date", &R::checkInDateRaw},
    {"checkOutDateRaw", "checkout_date", &R::checkOutDateRaw},
    {"cancellationPolicy", "cancellation_policy", &R::cancellationPolicy},
    {"confirmationNumber", "confirmation_number", &R::confirmationNumber},
    {"nightsCount", "num_nights", &R::nightsCount},
    {"guestsCount", "num_guests", &R::guestsCount},
    {"roomsCount", "num_rooms", &R::roomsCount},
    {"guestName", "guest_name", &R::guestName},
    {"roomPreferences", "room_preferences", &R::roomPreferences},
    {"propertyImageURL", "property_image_url", &R::propertyImageURL},
    {"status", "status", &R::status},
    {"isCheckedIn", "is_checked_in", &R::isCheckedIn},
    {"roomNumber", "room_number", &R::roomNumber},
    {"isMultipage", "is_multipage", &R::isMultipage},
    {"checkinEligible", "checkin_eligible", &R::checkinEligible, dateTime},
    {"checkoutEligible", "checkout_eligible", &R::checkoutEligible, dateTime},
    {"doNotMove", "do_not_move", &R::doNotMove},
    {"bookedCheckOutTime", "booked_checkout_time", &R::bookedCheckOutTime, dateTime},
    {"bookedTaxiPickupTime", "booked_taxi_pickup_time", &R::bookedTaxiPickupTime, dateTime},
}};

// A missing day text gives the distant past, so such a stay is never taken for a current one.
Date midnightOf(const std::optional<std::string>& raw) {
    // Text that cannot be read as a day falls through to the same distant past as a missing one.
    if (raw) {
        if (auto date = ost_dateFromStringInLocalTime(*raw)) {
            return *date;
        }
    }
    return Date::fromSeconds(-1e12);
}

}  // namespace

FieldTable<OSTReservation> OSTReservation::fieldTable() {
    return fields;
}

OSTReservation OSTReservation::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTReservation>(row);
}

Date OSTReservation::checkInDate() const {
    // Set checkInDateRaw before the first read: a later change to it, or to the device's time
    // zone, does not refresh the kept date. The check-out day works the same way.
    if (!checkInDate_) {
        checkInDate_ = midnightOf(checkInDateRaw);
    }
    return *checkInDate_;
}

Date OSTReservation::checkOutDate() const {
    if (!checkOutDate_) {
        checkOutDate_ = midnightOf(checkOutDateRaw);
    }
    return *checkOutDate_;
}

bool OSTReservation::isCurrent() const {
    Date today = ost_todayInLocalTime();
    // Both ends count: with today at midnight of March 5, an arrival at midnight of March 5 (0
    // seconds) or March 6 (86 400 seconds) fits.
    bool arrivesSoon = ost_isDate(today, checkInDate());
    // Both comparisons are strict, so a check-out equal to today fails here and the stay then
    // counts through the other two tests or not at all.
    bool spansToday = checkInDate() < today && checkOutDate() > today;
    return arrivesSoon || isCheckedIn || spansToday;
}

bool OSTReservation::isInHouse() const {
    return status == "IN_HOUSE";
}

bool OSTReservation::isCheckInEligible() const {
    return status == "DUE_IN" && !isCheckedIn;
}

bool OSTReservation::isCheckOutEligible() const {
    return status == "DUE_OUT";
}

bool OSTReservation::isCheckedOut() const {
    return status == "CHECKED_OUT";
}

}  // namespace ost
