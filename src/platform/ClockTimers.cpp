/*
 * Runs repeating tasks by a given clock. A watcher thread looks for due timers and posts one
 * firing to the main queue, where `fireDue` runs the tasks; it can also be called directly. The
 * timer list, the stop flag and the posted flag live in a shared state guarded by its mutex.
 */
#include "ClockTimers.h"

#include <algorithm>
#include <chrono>

namespace ost {

namespace {

// How long the watcher sleeps at most: a pinned clock moves without telling anyone.
constexpr std::chrono::milliseconds kLongestNap{1000};

}  // namespace

ClockTimers::ClockTimers(const Clock& clock, DispatchQueue& mainQueue)
    : state_(std::make_shared<State>(clock, mainQueue)) {}

// Joining the watcher ensures that it no longer uses the clock or the queue once this returns. A
// firing still queued holds only a weak reference to the state.
ClockTimers::~ClockTimers() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->timers.clear();
    }
    state_->changed.notify_all();
    if (watcher_.joinable()) {
        watcher_.join();
    }
}

ClockTimers::Token ClockTimers::scheduleRepeating(double intervalSeconds, Task task) {
    Token token;
    {
        std::lock_guard lock(state_->mutex);
        token = state_->nextToken++;
        // The floor of one millisecond keeps a zero or negative interval from being due again at
        // the same instant.
        double interval = std::max(intervalSeconds, 0.001);
        state_->timers.push_back({token, interval, state_->clock.now() + interval, std::move(task)});
        if (!watcher_.joinable()) {
            watcher_ = std::thread([state = state_] { watch(state); });
        }
    }
    state_->changed.notify_all();
    return token;
}

void ClockTimers::cancel(Token token) {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->timers, [token](const Timer& timer) { return timer.token == token; });
}

int ClockTimers::fireDue() {
    return fireDue(*state_);
}

size_t ClockTimers::scheduledCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->timers.size();
}

int ClockTimers::fireDue(State& state) {
    std::vector<Token> due;
    {
        std::lock_guard lock(state.mutex);
        // Cleared before the timers are examined, so the watcher can post again for whatever falls
        // due from now on.
        state.firingPosted = false;
        if (state.stopping) {
            return 0;
        }
        Date now = state.clock.now();
        for (auto& timer : state.timers) {
            if (timer.next <= now) {
                due.push_back(timer.token);
                // Counted from now, not from the missed time, so a clock jump fires once: with
                // interval 10, due at 100 and seen at 135, the next is 145.
                timer.next = now + timer.interval;
            }
        }
    }
    int fired = 0;
    for (Token token : due) {
        // Looked up again each time: an earlier task may have cancelled this timer.
        Task task;
        {
            std::lock_guard lock(state.mutex);
            auto found = std::find_if(state.timers.begin(), state.timers.end(),
                                      [token](const Timer& timer) { return timer.token == token; });
            if (found == state.timers.end()) {
                continue;
            }
            // Copied so that the task runs without the lock and may itself schedule or cancel
            // timers, even its own.
            task = found->task;
        }
        task();
        ++fired;
    }
    return fired;
}

void ClockTimers::watch(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        Date now = state->clock.now();
        auto nap = kLongestNap;
        bool due = false;
        for (const auto& timer : state->timers) {
            if (timer.next <= now) {
                due = true;
            } else {
                // The added millisecond makes up for the truncation, so the nap does not end
                // early: 0.2504 seconds left gives 251 ms.
                auto until = std::chrono::milliseconds(static_cast<long long>((timer.next - now) * 1000) + 1);
                nap = std::min(nap, until);
            }
        }
        // While a firing waits in the queue no second one is posted, so a busy main queue does not
        // collect a backlog.
        if (due && !state->firingPosted) {
            state->firingPosted = true;
            std::weak_ptr<State> weak = state;
            state->mainQueue.async([weak] {
                if (auto alive = weak.lock()) {
                    fireDue(*alive);
                }
            });
        }
        state->changed.wait_for(lock, nap);
    }
}

}  // namespace ost
