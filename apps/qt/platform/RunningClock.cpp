#include "RunningClock.h"

namespace ost {

RunningClock::RunningClock(Date start) : start_(start), started_(std::chrono::steady_clock::now()) {}

Date RunningClock::now() const {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
    return start_ + elapsed.count();
}

}  // namespace ost
