#include "OSTCallbackQueue.h"

#include <algorithm>

#include "platform/RunLoop.h"

namespace ost {

void OSTCallbackQueue::postPumps(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        mainQueue_.async([this] { pump(); });
    }
}

void OSTCallbackQueue::deliverAtOnce(std::function<void()> completion) {
    deliver(std::move(completion), Deadline::min());
}

void OSTCallbackQueue::deliver(std::function<void()> completion, Deadline releaseBy) {
    bool postPump = false;
    {
        std::lock_guard lock(mutex_);
        bool due = !suspended_ || releaseBy <= std::chrono::steady_clock::now();
        pending_.push_back(Pending{std::move(completion), releaseBy, suspended_ && due});
        postPump = due && !held_;
    }
    postPumps(postPump ? 1 : 0);
}

bool OSTCallbackQueue::isSuspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void OSTCallbackQueue::suspend() {
    std::lock_guard lock(mutex_);
    suspended_ = true;
}

void OSTCallbackQueue::resume() {
    std::size_t waiting = 0;
    {
        std::lock_guard lock(mutex_);
        if (!suspended_) {
            return;
        }
        suspended_ = false;
        waiting = held_ ? 0 : pending_.size();
    }
    postPumps(waiting);
}

void OSTCallbackQueue::releaseOverdue() {
    std::size_t overdue = 0;
    {
        std::lock_guard lock(mutex_);
        if (!suspended_ || held_) {
            return;
        }
        auto now = std::chrono::steady_clock::now();
        for (auto& pending : pending_) {
            if (!pending.pumpPosted && pending.releaseBy <= now) {
                pending.pumpPosted = true;
                ++overdue;
            }
        }
    }
    postPumps(overdue);
}

void OSTCallbackQueue::setHeld(bool held) {
    std::size_t waiting = 0;
    {
        std::lock_guard lock(mutex_);
        if (held_ == held) {
            return;
        }
        held_ = held;
        // Extra pumps find nothing to run; while suspended, some completions may still be due.
        waiting = held ? 0 : pending_.size();
    }
    postPumps(waiting);
}

// Runs at most one completion: the oldest while the queue runs; while it is suspended, the oldest
// one that is due. Every completion has at least one pump posted for it once it may run, so none is
// left behind.
void OSTCallbackQueue::pump() {
    std::function<void()> completion;
    {
        std::lock_guard lock(mutex_);
        if (held_ || pending_.empty()) {
            return;
        }
        auto next = pending_.begin();
        if (suspended_) {
            auto now = std::chrono::steady_clock::now();
            next = std::find_if(pending_.begin(), pending_.end(),
                                [now](const Pending& pending) { return pending.releaseBy <= now; });
            if (next == pending_.end()) {
                return;
            }
        }
        completion = std::move(next->run);
        pending_.erase(next);
    }
    completion();
}

}  // namespace ost
