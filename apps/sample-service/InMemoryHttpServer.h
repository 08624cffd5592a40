#pragma once

#include <httplib.h>

#include <string>
#include <string_view>
#include "GuardedHttpServer.h"

namespace ost::sample {

// The service's HTTP server, which can also take one request as the bytes a client would send and give
// back the bytes it answers, through the same parsing and routes as a connection, without a socket.
// The fuzzer of the request handling drives it this way.
class InMemoryHttpServer : public GuardedHttpServer {
  public:
    std::string serve(std::string_view request);
};

}  // namespace ost::sample
