#pragma once

#include <string>
#include <vector>

#include "model/OSTReservation.h"

namespace ost {

// Keeps the guest's calendar honest about stays that are over: when the stored reservations change
// and a stay the guest added to a calendar was cancelled, has ended or is no longer listed, the app
// offers the cancelling update (the same UID, METHOD:CANCEL) once, then forgets the stay.
class OSTStayCalendarKeeper {
  public:
    static OSTStayCalendarKeeper& shared();

    // Observes the stored-data notification; a second call replaces the first.
    void startListeningForNotifications();

    // The UIDs of added stays that are over, given the reservations now stored.
    static std::vector<std::string> endedStays(const std::vector<OSTReservation>& reservations);
    static bool isOver(const OSTReservation& reservation);

    void offerCancellations();
};

}  // namespace ost
