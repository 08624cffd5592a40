#pragma once

#include <string>

#include "OSTStayExportDetails.h"

namespace ost {

// The stay as plain text for a message: the hotel and its address, the days and times of arrival and
// departure, a booked taxi, and the confirmation number, in the guest's language.
class OSTStayShareText {
  public:
    static std::string textForStay(const OSTStayExportDetails& details);
    // "Mon, Jan 04, 2027, 3:00 pm": a wall time at the hotel as the app shows days and times.
    static std::string whenText(const OSTStayExportDetails& details, const OSTHotelWallTime& wallTime);
};

}  // namespace ost
