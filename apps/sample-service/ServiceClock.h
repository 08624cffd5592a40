#pragma once

#include <atomic>
#include <chrono>
#include <optional>

namespace ost::sample {

// The service's idea of "now". It runs with the system clock, optionally shifted to start at a
// pinned moment; a frozen clock only moves when advanced, which tests use to age item requests.
class ServiceClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    ServiceClock() = default;
    ServiceClock(TimePoint start, bool frozen);

    TimePoint now() const;
    void advance(std::chrono::seconds by);

  private:
    bool frozen_ = false;
    TimePoint frozenAt_{};
    std::chrono::system_clock::duration shift_{};
    std::atomic<long long> advancedSeconds_{0};
};

}  // namespace ost::sample
