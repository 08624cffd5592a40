#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/TableRow.h"

namespace ost {

// The check-in and check-out blocks of the reservation details: day, date and the hotel's standard time.
struct OSTReservationDetailsCheckInCheckOutTableViewCell {
    static constexpr std::string_view kName = "OSTReservationDetailsCheckInCheckOutTableViewCell";
    static constexpr std::string_view kHotelImage = "HotelBackground";

    std::string checkInDetailsText{};
    std::string checkOutDetailsText{};

    void configureWithReservation(const OSTReservation& reservation,
                                  const std::optional<OSTProperty>& property);

    TableRow row() const;
};

}  // namespace ost
