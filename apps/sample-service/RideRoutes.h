#pragma once

#include <httplib.h>

#include "ServiceContext.h"

namespace ost::sample {

// The ride-hailing estimate interface: pick-up times and prices, behind the server token.
class RideRoutes {
  public:
    static void install(httplib::Server& server, ServiceContext& context);
};

}  // namespace ost::sample
