#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace ost::sample::test {

// A TCP connection to the service on loopback that sends exactly the bytes it is given, for requests
// no well-behaved client would make: bodies that never end, heads that trickle in.
class RawConnection {
  public:
    // From `source` when given (any 127.x.y.z address reaches the service on loopback).
    explicit RawConnection(int port, const std::string& source = "");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return socket_ >= 0; }
    // False once the service no longer takes bytes.
    bool send(std::string_view bytes);
    // Whether an answer (or the end of the connection) is waiting to be read.
    bool readable(std::chrono::milliseconds wait) const;
    // Everything the service sends until it closes the connection or `wait` runs out.
    std::string readUntilClosed(std::chrono::milliseconds wait);
    // True when the service closed the connection within `wait` (what it sent before is read away).
    bool closedWithin(std::chrono::milliseconds wait);

    // The status of an HTTP answer's first line, or 0.
    static int statusOf(const std::string& answer);

  private:
    int socket_ = -1;
    bool closed_ = false;
};

}  // namespace ost::sample::test
