#pragma once

#include <atomic>
#include <optional>
#include <string>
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
    // False when the store could not keep them (a full disk, a read-only file).
    bool replaceAllReservationsWithReservations(const std::vector<OSTReservation>& reservations);
    // Drops the one stay whose check-out the service has just taken, so that the list never offers an
    // ended stay; the next fetch replaces everything anyway. False when the store refused.
    bool removeReservationWithReservationNameId(const std::string& reservationNameId);
    // Keeps what the guest has just booked for the stay's departure (the times given; an unset one
    // stays as stored) until the next fetch brings the service's own. False when the store refused.
    bool noteBookingsForReservationNameId(const std::string& reservationNameId,
                                          std::optional<Date> checkOutTime,
                                          std::optional<Date> taxiPickupTime);
    // Whether the latest replacement failed, so the list can tell a storage problem from "none";
    // false again after one succeeds.
    bool lastReplacementFailed() const { return lastReplacementFailed_; }

  private:
    std::atomic<bool> lastReplacementFailed_{false};
};

}  // namespace ost
