#pragma once

#include "Clock.h"

namespace ost {

// The real wall clock.
class SystemClock final : public Clock {
  public:
    Date now() const override;
};

}  // namespace ost
