/*
 * Keeps a settable network status behind a mutex and passes each real change on to the registered
 * observers.
 */
#include "SimulatedReachability.h"

namespace ost {

SimulatedReachability::SimulatedReachability(ReachabilityStatus initial) : status_(initial) {}

ReachabilityStatus SimulatedReachability::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

Reachability::Token SimulatedReachability::addChangeObserver(ChangeHandler handler) {
    return observers_.add(std::move(handler));
}

void SimulatedReachability::removeChangeObserver(Token token) {
    observers_.remove(token);
}

void SimulatedReachability::setStatus(ReachabilityStatus status) {
    {
        std::lock_guard lock(mutex_);
        if (status == status_) {
            return;
        }
        status_ = status;
    }
    // The lock is released by now, so an observer can call status() or setStatus() without
    // deadlocking on mutex_.
    observers_.notify(status);
}

}  // namespace ost
