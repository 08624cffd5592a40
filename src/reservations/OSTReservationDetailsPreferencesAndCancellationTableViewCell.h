#pragma once

#include <string>
#include <string_view>

#include "model/OSTReservation.h"
#include "ui/TableRow.h"

namespace ost {

// The room preferences and the cancellation policy of a reservation, each wrapped to its full height.
struct OSTReservationDetailsPreferencesAndCancellationTableViewCell {
    static constexpr std::string_view kName = "OSTReservationDetailsPreferencesAndCancellationTableViewCell";

    std::string preferencesText{};
    std::string cancellationText{};

    void configureWithReservation(const OSTReservation& reservation);

    TableRow row() const;
};

}  // namespace ost
