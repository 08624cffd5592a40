#pragma once

#include <httplib.h>

#include "ServiceContext.h"

namespace ost::sample {

// The hotel's catalogue, item requests, valet and luggage requests and beacon sightings.
class ServiceRequestRoutes {
  public:
    static void install(httplib::Server& server, ServiceContext& context);
};

}  // namespace ost::sample
