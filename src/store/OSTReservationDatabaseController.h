#pragma once

#include <vector>

#include "model/OSTReservation.h"

namespace ost {

// The guest's reservations, kept in the service's order and always replaced as a whole.
class OSTReservationDatabaseController {
  public:
    static OSTReservationDatabaseController& shared();

    std::vector<OSTReservation> fetchReservations();
    // The reservations whose `isCurrent` holds, in stored order.
    std::vector<OSTReservation> fetchCurrentReservations();
    void replaceAllReservationsWithReservations(const std::vector<OSTReservation>& reservations);
};

}  // namespace ost
