/*
 * Runs tasks in posting order on one worker thread. The condition variable changed_ serves both
 * the worker waiting for tasks and callers waiting for idleness, so each signal wakes all of them.
 */
#include "SerialQueue.h"

namespace ost {

// worker_ is the last member declared, so the state that run() uses exists before the thread
// starts.
SerialQueue::SerialQueue() : worker_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void SerialQueue::async(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

void SerialQueue::sync(const Task& task) {
    if (isCurrentThread()) {
        task();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    async([&] {
        task();
        std::lock_guard lock(doneMutex);
        done = true;
        // Signalling under doneMutex keeps sync from returning and destroying these locals before
        // notify_all has finished.
        doneChanged.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: a running task has already left tasks_, and only busy_ shows
    // it.
    changed_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void SerialQueue::run() {
    while (true) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Work already sent still runs when the queue is shut down, so no write is dropped.
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
            busy_ = true;
        }
        task();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace ost
