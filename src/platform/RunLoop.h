#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "DispatchQueue.h"

namespace ost {

// The main queue. Work posted from any thread runs on the thread that drives the loop: the front
// end's event loop, or a test that drains it step by step. Nothing runs until someone drains it,
// which is what makes tests deterministic.
class RunLoop final : public DispatchQueue {
  public:
    RunLoop();

    void async(Task task) override;

    // Runs every task that is waiting, including tasks those tasks post, until none is left.
    // Returns the number of tasks run.
    int drain();

    // Runs tasks as they arrive until the predicate holds or the timeout passes; true when it held.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Blocks until a task is waiting or the timeout passes; true when a task is waiting.
    bool waitForWork(std::chrono::milliseconds timeout);

    // Lets a front end hear about new work, to wake its own event loop. Called on the posting thread.
    void setWakeUpHandler(std::function<void()> handler);

    // The thread that drains this loop; the first drain claims it.
    bool isCurrentThread() const;
    void claimCurrentThread();

  private:
    bool runOne();

    mutable std::mutex mutex_;
    std::condition_variable workArrived_;
    std::deque<Task> tasks_;
    std::function<void()> wakeUp_;
    std::thread::id owner_;
};

}  // namespace ost
