#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "ConnectionStream.h"

namespace ost::sample {

// An httplib server that serves each accepted connection itself, so that a client can neither slow
// it down nor wear it out: Nagle's algorithm is off (a kept-alive answer would otherwise wait for the
// client's delayed acknowledgement), every request is held to the read time-outs and size bounds of
// ConnectionStream, and there are enough workers that a few slow sockets leave the rest answering.
class GuardedHttpServer : public httplib::Server {
  public:
    static constexpr std::size_t workers = 64;
    static constexpr std::size_t requestsPerConnection = 1000;
    static constexpr auto keepAliveIdle = std::chrono::seconds(5);

    GuardedHttpServer();

    // Bodies above `bytes` are refused with 413 whatever their transfer encoding.
    void setLargestBody(std::size_t bytes);

    // For the routes and handlers of the request being served on this thread: whether its body ran
    // past the bound, and a way to end its connection after the answer. Neither does anything outside
    // a served connection.
    static bool servingOversizedBody();
    static void closeConnectionAfterAnswer();
    static bool closingAfterAnswer();

  private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionStream::Limits limits_;
};

}  // namespace ost::sample
