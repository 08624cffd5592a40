#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace ost {

// A clock that starts at a chosen instant and runs on in real time from there (--now), so a demo
// sees fixed dates while its timers and reminders still move.
class RunningClock final : public Clock {
  public:
    explicit RunningClock(Date start);

    Date now() const override;

  private:
    Date start_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace ost
