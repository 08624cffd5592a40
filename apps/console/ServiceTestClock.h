#pragma once

#include <string>

namespace ost::console {

// Moves the sample service's clock on through its test path ("POST /test/clock", offered only when
// the service runs with --test-clock), so a scripted session can let item requests age at the
// service. Talks to the configured service root directly: this is the test bench's hand, not the
// app's.
class ServiceTestClock {
  public:
    // True when the service moved its clock; otherwise `error` says why.
    static bool advance(const std::string& serviceRoot, long long seconds, std::string& error);
};

}  // namespace ost::console
