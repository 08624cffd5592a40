/*
 * Queues tasks from any thread and runs them, oldest first, on the thread that calls drain or
 * runUntil. mutex_ guards the queue, the wake-up handler and the owner thread, and is released
 * before a task or handler is called.
 */
#include "RunLoop.h"

namespace ost {

RunLoop::RunLoop() : owner_(std::this_thread::get_id()) {}

void RunLoop::async(Task task) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Copied under the lock and called after it, so the handler may call back into this loop.
        wakeUp = wakeUp_;
    }
    workArrived_.notify_all();
    if (wakeUp) {
        wakeUp();
    }
}

bool RunLoop::runOne() {
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) {
            return false;
        }
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    task();
    return true;
}

int RunLoop::drain() {
    int count = 0;
    while (runOne()) {
        ++count;
    }
    return count;
}

bool RunLoop::waitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return workArrived_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

// The queue is drained and the predicate tested before the deadline is checked, so even a zero
// timeout gets one pass. While waiting, only a new task or the timeout leads to another test of
// the predicate.
bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        drain();
        if (done()) {
            return true;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        waitForWork(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
    }
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(handler);
}

bool RunLoop::isCurrentThread() const {
    std::lock_guard lock(mutex_);
    return owner_ == std::this_thread::get_id();
}

void RunLoop::claimCurrentThread() {
    std::lock_guard lock(mutex_);
    owner_ = std::this_thread::get_id();
}

}  // namespace ost
