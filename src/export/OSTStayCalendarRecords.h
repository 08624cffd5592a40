#pragma once

#include <map>
#include <optional>
#include <string>

#include "OSTStayExportDetails.h"

namespace ost {

// What the app remembers of each stay it exported, by the event's UID, in the preferences (so the
// sign-out's wipe of every preference forgets it): whether the guest added it to a calendar, the
// event's sequence number, and the bookings made since, which later exports carry.
struct OSTStayCalendarEntry {
    bool added = false;
    int sequence = 0;
    OSTStayBookings bookings;
    // For the cancelling update of a stay the service no longer lists: what it says, and the number
    // that names its file, so that it replaces the file the guest added.
    std::string hotelName;
    std::string confirmationNumber;
};

class OSTStayCalendarRecords {
  public:
    static constexpr const char* kPreferencesKey = "OST_STAY_CALENDAR_ENTRIES";

    static OSTStayCalendarEntry entryFor(const std::string& uid);
    static std::map<std::string, OSTStayCalendarEntry> allEntries();
    static void save(const std::string& uid, const OSTStayCalendarEntry& entry);
    static void forget(const std::string& uid);
};

}  // namespace ost
