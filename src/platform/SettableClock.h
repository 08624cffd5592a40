#pragma once

#include <atomic>

#include "Clock.h"

namespace ost {

// A clock that stands still until it is set or advanced; for tests and pinned console sessions.
class SettableClock final : public Clock {
  public:
    explicit SettableClock(Date start = Date{}) : seconds_(start.secondsSince1970) {}

    Date now() const override { return Date::fromSeconds(seconds_.load()); }
    void set(Date date) { seconds_.store(date.secondsSince1970); }
    void advance(double seconds) { seconds_.store(seconds_.load() + seconds); }

  private:
    std::atomic<double> seconds_;
};

}  // namespace ost
