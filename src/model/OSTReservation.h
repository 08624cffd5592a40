#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One stay of the signed-in guest at one hotel, as the service sends it and the store keeps it.
struct OSTReservation {
    std::optional<std::string> tesselCode;
    std::optional<std::string> reservationId;
    std::optional<std::string> reservationNameId;
    std::optional<std::string> checkInDateRaw;   // "yyyy-MM-dd"
    std::optional<std::string> checkOutDateRaw;  // "yyyy-MM-dd"
    std::optional<std::string> cancellationPolicy;
    std::optional<std::string> confirmationNumber;
    std::optional<int64_t> nightsCount;
    std::optional<int64_t> guestsCount;
    std::optional<int64_t> roomsCount;
    std::optional<std::string> guestName;
    std::optional<std::string> roomPreferences;
    std::optional<std::string> propertyImageURL;
    std::optional<std::string> status;
    bool isCheckedIn = false;
    std::optional<std::string> roomNumber;
    bool isMultipage = false;
    std::optional<Date> checkinEligible;
    std::optional<Date> checkoutEligible;
    bool doNotMove = false;
    // A check-out the guest has booked for later, and the taxi booked for that departure: the
    // service takes one check-out per stay, so these say what is left to offer. Older answers
    // carry neither.
    std::optional<Date> bookedCheckOutTime;
    std::optional<Date> bookedTaxiPickupTime;

    static FieldTable<OSTReservation> fieldTable();
    static OSTReservation fromResultSet(const ResultSet& row);

    // Midnight of the arrival and departure days, computed on first read and then kept.
    Date checkInDate() const;
    Date checkOutDate() const;

    bool isCurrent() const;
    bool isInHouse() const;
    bool isCheckInEligible() const;
    bool isCheckOutEligible() const;
    // The service says the guest has left (status "CHECKED_OUT"): no longer a stay to offer.
    bool isCheckedOut() const;
    // The service has taken a check-out for later: another one would be refused.
    bool hasBookedCheckOut() const { return bookedCheckOutTime.has_value(); }

  private:
    mutable std::optional<Date> checkInDate_;
    mutable std::optional<Date> checkOutDate_;
};

}  // namespace ost
