#pragma once

#include <mutex>

#include "ObserverList.h"
#include "Reachability.h"

namespace ost {

// Reachability that changes when told to: by the console's "network off/on" and by tests.
class SimulatedReachability final : public Reachability {
  public:
    explicit SimulatedReachability(ReachabilityStatus initial = ReachabilityStatus::reachableViaWiFi);

    ReachabilityStatus status() const override;
    Token addChangeObserver(ChangeHandler handler) override;
    void removeChangeObserver(Token token) override;

    // Reports the new status to every observer, on the calling thread, when it differs from the last.
    void setStatus(ReachabilityStatus status);

  private:
    mutable std::mutex mutex_;
    ReachabilityStatus status_;
    ObserverList<ReachabilityStatus> observers_;
};

}  // namespace ost
