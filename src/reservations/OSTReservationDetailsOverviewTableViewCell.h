#pragma once

#include <string>
#include <string_view>

#include "model/OSTReservation.h"
#include "ui/TableRow.h"

namespace ost {

// The numbers of nights, guests and rooms of a reservation, each under its caption button.
struct OSTReservationDetailsOverviewTableViewCell {
    static constexpr std::string_view kName = "OSTReservationDetailsOverviewTableViewCell";

    std::string nightsText{};
    std::string guestsText{};
    std::string roomsText{};

    void configureWithReservation(const OSTReservation& reservation);

    TableRow row() const;
};

}  // namespace ost
