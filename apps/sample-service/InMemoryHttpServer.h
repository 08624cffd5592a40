#pragma once

#include <httplib.h>

#include <string>
#include <string_view>

namespace ost::sample {

// An httplib server that can also take one request as the bytes a client would send and give back
// the bytes it answers, through the same parsing and routes as a connection, without a socket.
// The fuzzer of the request handling drives it this way.
class InMemoryHttpServer : public httplib::Server {
  public:
    std::string serve(std::string_view request);
};

}  // namespace ost::sample
