#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Clock.h"
#include "Date.h"
#include "DispatchQueue.h"

namespace ost {

// Repeating timers measured by the context's clock, whose work runs on the main queue. A watcher
// thread notices when one comes due and posts the firing to the main queue; it looks at least once a
// second, so a pinned clock that a test or the console sets or moves on is noticed as well. `fireDue`
// fires at once what is due, for tests and the console, which move a pinned clock by hand.
class ClockTimers {
  public:
    using Token = uint64_t;
    using Task = std::function<void()>;

    ClockTimers(const Clock& clock, DispatchQueue& mainQueue);
    ~ClockTimers();
    ClockTimers(const ClockTimers&) = delete;
    ClockTimers& operator=(const ClockTimers&) = delete;

    // Runs `task` on the main queue every `intervalSeconds`, the first time one interval from now.
    Token scheduleRepeating(double intervalSeconds, Task task);
    // Stops a timer; a firing already under way on the main queue does not call it any more.
    void cancel(Token token);

    // On the main queue: runs every timer whose moment has come, once even when it missed several
    // beats, and sets its next moment one interval after now. Returns how many fired.
    int fireDue();
    size_t scheduledCount() const;

  private:
    struct Timer {
        Token token;
        double interval;
        Date next;
        Task task;
    };
    // What the watcher and the firings posted to the main queue share; it outlives this object as
    // long as a posted firing does, which then finds nothing to run.
    struct State {
        State(const Clock& c, DispatchQueue& queue) : clock(c), mainQueue(queue) {}

        const Clock& clock;
        DispatchQueue& mainQueue;
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::vector<Timer> timers;
        Token nextToken = 1;
        bool firingPosted = false;
        bool stopping = false;
    };

    static int fireDue(State& state);
    static void watch(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread watcher_;
};

}  // namespace ost
