/*
 * Tells the service's time from a base, either the pinned moment or the system clock plus a fixed
 * shift, with the advances made so far added on top.
 */
#include "ServiceClock.h"

namespace ost::sample {

ServiceClock::ServiceClock(TimePoint start, bool frozen)
    : frozen_(frozen), frozenAt_(start), shift_(start - std::chrono::system_clock::now()) {}

ServiceClock::TimePoint ServiceClock::now() const {
    auto advanced = std::chrono::seconds(advancedSeconds_.load());
    if (frozen_) {
        return frozenAt_ + advanced;
    }
    return std::chrono::system_clock::now() + shift_ + advanced;
}

void ServiceClock::advance(std::chrono::seconds by) {
    advancedSeconds_ += by.count();
}

}  // namespace ost::sample
