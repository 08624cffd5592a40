#pragma once

#include <httplib.h>

#include "ServiceContext.h"

namespace ost::sample {

// The guest's reservations, the hotels they belong to, the Veyra account and the notification settings.
class GuestRoutes {
  public:
    static void install(httplib::Server& server, ServiceContext& context);
};

}  // namespace ost::sample
