#pragma once

#include <string>

#include "OSTStayExportDetails.h"

namespace ost {

// The stay as a schema.org LodgingReservation in JSON-LD, the form mail programs and travel
// assistants read: written through the JSON library, with "<", ">" and "&" escaped as well, so the
// text can sit inside an HTML script element without ending it.
class OSTLodgingReservationJSON {
  public:
    static std::string jsonLdForStay(const OSTStayExportDetails& details);

    // "2027-01-04T15:00:00-08:00" with the zone's offset when it is known, without it otherwise; a
    // day alone when the hotel sent no time.
    static std::string dateTimeText(const OSTStayExportDetails& details, const OSTHotelWallTime& wallTime);
};

}  // namespace ost
