#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace ost {

class RunLoop;

// Where the HTTP client's completions wait before they run on the main queue, in the order they
// arrived, one per turn of the main queue. While the network is unreachable the queue is suspended:
// answers wait, but none longer than its release time (its request's time-out), and failures, which
// carry nothing to apply, run at once. While held (a front end stepping the app), nothing runs.
// Any thread may add; completions run on the main queue only.
class OSTCallbackQueue {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    explicit OSTCallbackQueue(RunLoop& mainQueue) : mainQueue_(mainQueue) {}
    OSTCallbackQueue(const OSTCallbackQueue&) = delete;
    OSTCallbackQueue& operator=(const OSTCallbackQueue&) = delete;

    // Runs `completion` in turn; while suspended, not before `releaseBy`.
    void deliver(std::function<void()> completion, Deadline releaseBy);
    // Runs `completion` in turn even while suspended.
    void deliverAtOnce(std::function<void()> completion);

    void suspend();
    void resume();
    bool isSuspended() const;
    void setHeld(bool held);
    // Lets every waiting answer whose release time has passed run although the queue is suspended;
    // called from time to time by the network thread.
    void releaseOverdue();

  private:
    struct Pending {
        std::function<void()> run;
        Deadline releaseBy;
        bool pumpPosted = false;  // a pump was posted for it while the queue was suspended
    };

    void postPumps(std::size_t count);
    void pump();

    RunLoop& mainQueue_;
    mutable std::mutex mutex_;
    std::deque<Pending> pending_;
    bool suspended_ = false;
    bool held_ = false;
};

}  // namespace ost
