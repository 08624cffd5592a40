#pragma once

#include <httplib.h>

#include "ServiceContext.h"

namespace ost::sample {

// Check-in, check-out, the rooms to choose from and the folio of one stay.
class StayRoutes {
  public:
    static void install(httplib::Server& server, ServiceContext& context);
};

}  // namespace ost::sample
