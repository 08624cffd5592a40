#include "SimulatedReachability.h"

#include <vector>

namespace ost {

SimulatedReachability::SimulatedReachability(ReachabilityStatus initial) : status_(initial) {}

ReachabilityStatus SimulatedReachability::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

Reachability::Token SimulatedReachability::addChangeObserver(ChangeHandler handler) {
    std::lock_guard lock(mutex_);
    Token token = nextToken_++;
    observers_.emplace(token, std::move(handler));
    return token;
}

void SimulatedReachability::removeChangeObserver(Token token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
}

void SimulatedReachability::setStatus(ReachabilityStatus status) {
    std::vector<ChangeHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        if (status == status_) {
            return;
        }
        status_ = status;
        for (const auto& [token, handler] : observers_) {
            handlers.push_back(handler);
        }
    }
    for (const auto& handler : handlers) {
        handler(status);
    }
}

}  // namespace ost
