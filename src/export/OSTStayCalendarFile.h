#pragma once

#include <string>

#include "OSTStayExportDetails.h"
#include "platform/Date.h"

namespace ost {

// The stay as an iCalendar object (RFC 5545), built with libical so that its escaping of TEXT values
// and its line folding apply to everything the service sent: one event from check-in to check-out at
// the hotel's times (in its zone, with that zone's VTIMEZONE, when known; floating otherwise), with a
// reminder at six in the evening the day before arrival. A cancelled stay gives METHOD:CANCEL with
// the same UID, so a calendar that took the event removes it.
class OSTStayCalendarFile {
  public:
    // `stamp` is the moment of writing (DTSTAMP).
    static std::string icsForStay(const OSTStayExportDetails& details, Date stamp);
};

}  // namespace ost
