#pragma once

#include <httplib.h>

#include "ServiceContext.h"

namespace ost::sample {

// Sign-in and sign-out: POST and DELETE "session".
class SessionRoutes {
  public:
    static void install(httplib::Server& server, ServiceContext& context);
};

}  // namespace ost::sample
