#pragma once

#include <httplib.h>

#include "ServiceClock.h"

namespace ost::sample {

// "POST /test/clock" with {"advance_seconds": N} moves the service's clock on by N seconds (0 to 30
// days) and answers the new local time as {"now": "yyyy-MM-ddTHH:mm:ssZ"}, so scripted sessions can
// age item requests or let a scheduled check-out pass. Only installed with --test-clock: a service
// for the demo keeps its clock to itself.
class TestClockRoutes {
  public:
    static constexpr int longestAdvanceSeconds = 30 * 24 * 60 * 60;

    static void install(httplib::Server& server, ServiceClock& clock);
};

}  // namespace ost::sample
