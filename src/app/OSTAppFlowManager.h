#pragma once

#include <optional>
#include <vector>

#include "model/OSTReservation.h"
#include "service/OSTRequestType.h"

namespace ost {

struct Notification;

// Chooses the top screen once fresh reservations and properties are stored: My Stay with the
// check-in prompt, My Stay without it, the reservation list, or no change; and sets the current stay.
// The request type that the fetch carried steers the choice:
//   0 back in the foreground or a reminder (no change unless a check-in prompt is due),
//   1 after sign-in, 2 the side menu's reservations row, 3 cold launch.
class OSTAppFlowManager {
  public:
    OSTAppFlowManager() = default;
    ~OSTAppFlowManager();
    OSTAppFlowManager(const OSTAppFlowManager&) = delete;
    OSTAppFlowManager& operator=(const OSTAppFlowManager&) = delete;

    static OSTAppFlowManager& shared();

    // Observes OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION; a second call replaces the first.
    void startListeningForReservationsAndPropertiesPersistedNotification();
    void reservationsAndPropertiesPersisted(const Notification& notification);

    // The first reservation, in store order, that may check in and was not yet prompted for.
    std::optional<OSTReservation> reservationEligibleForCheckInFromReservations(
        const std::vector<OSTReservation>& reservations) const;
    // Adds the reservation to the prompted list, when such a list is stored.
    void persistReservationNoLongerEligibleForCheckInPrompt(const std::optional<OSTReservation>& reservation);
    void setupCurrentReservationAndCurrentPropertyWithReservationEligibleForCheckIn(
        const std::optional<OSTReservation>& eligible, const std::vector<OSTReservation>& reservations);
    static bool shouldGoDirectlyToMyStayScreenForReservations(const std::vector<OSTReservation>& reservations,
                                                              OSTRequestType requestType);

  private:
    static void makeCurrentStay(const OSTReservation& reservation);
};

}  // namespace ost
