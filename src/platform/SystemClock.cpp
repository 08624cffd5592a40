/*
 * Reads the system's wall clock as fractional seconds since the epoch, keeping sub-second
 * precision.
 */
#include "SystemClock.h"

#include <chrono>

namespace ost {

Date SystemClock::now() const {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<duration<double>>(system_clock::now().time_since_epoch());
    return Date::fromSeconds(sinceEpoch.count());
}

}  // namespace ost
