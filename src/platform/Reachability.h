#pragma once

#include <cstdint>
#include <functional>

namespace ost {

enum class ReachabilityStatus {
    unknown,
    notReachable,
    reachableViaWWAN,
    reachableViaWiFi,
};

constexpr bool isReachable(ReachabilityStatus status) {
    return status == ReachabilityStatus::reachableViaWiFi || status == ReachabilityStatus::reachableViaWWAN;
}

// Whether the device can reach the network, and news of every change. A front end installs its
// implementation in the app context; without one the network counts as always reachable.
class Reachability {
  public:
    using Token = uint64_t;
    using ChangeHandler = std::function<void(ReachabilityStatus)>;

    virtual ~Reachability() = default;

    virtual ReachabilityStatus status() const = 0;
    // Handlers run on the thread that reports the change.
    virtual Token addChangeObserver(ChangeHandler handler) = 0;
    virtual void removeChangeObserver(Token token) = 0;
};

}  // namespace ost
