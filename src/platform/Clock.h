#pragma once

#include "Date.h"

namespace ost {

// Where "now" comes from. Nothing in the app reads the system time directly, so tests and the
// console can pin it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
};

}  // namespace ost
