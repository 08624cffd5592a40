/*
 * Runs the task queues and clock timers with small closures that record what ran, then compares
 * the record with the expected order or count. Loop tasks wait until drain or runUntil is called,
 * and the timers are driven by a clock the tests move by hand. Serial queue tasks are checked
 * through sync or through the queue's destruction, after which the results can be read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ClockTimers.h"
#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"
#include "platform/SettableClock.h"

namespace ost {
namespace {

TEST(RunLoopTest, DrainRunsTasksInOrderIncludingTheOnesTheyPost) {
    RunLoop loop;
    std::vector<int> order;
    loop.async([&] {
        order.push_back(1);
        loop.async([&] { order.push_back(3); });
    });
    loop.async([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    // The count includes the task posted during the drain: two were queued beforehand and the
    // first adds a third, which runs behind the second.
    EXPECT_EQ(loop.drain(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loop.drain(), 0);
}

TEST(RunLoopTest, RunUntilWaitsForWorkFromOtherThreads) {
    RunLoop loop;
    bool delivered = false;
    std::thread poster([&] { loop.async([&] { delivered = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return delivered; }));
    // The thread's closure refers to loop and delivered, so it must end before they go out of
    // scope.
    poster.join();
}

TEST(ClockTimersTest, FiresByTheClockOnceForMissedBeatsAndNotAfterCancel) {
    SettableClock clock(Date::fromSeconds(1000));
    RunLoop loop;
    ClockTimers timers(clock, loop);
    std::vector<char> fired;
    // Captured by reference because the first timer is created before the second one's token
    // exists.
    ClockTimers::Token slow = 0;
    timers.scheduleRepeating(30, [&] {
        fired.push_back('a');
        timers.cancel(slow);  // in the same firing as the other: it must not run any more
    });
    slow = timers.scheduleRepeating(30, [&] { fired.push_back('b'); });
    clock.advance(29.5);
    EXPECT_EQ(timers.fireDue(), 0);
    clock.advance(100);  // three beats missed
    EXPECT_EQ(timers.fireDue(), 1);
    EXPECT_EQ(fired, (std::vector<char>{'a'}));
    // The firing came at 1129.5, so the next beat is at 1159.5: 1158.5 is too early.
    clock.advance(29);
    EXPECT_EQ(timers.fireDue(), 0) << "the next beat counts from the firing";
    clock.advance(1);
    EXPECT_EQ(timers.fireDue(), 1);
    EXPECT_EQ(timers.scheduledCount(), 1u);
}

TEST(ClockTimersTest, AMovedClockIsNoticedWithoutBeingAsked) {
    SettableClock clock(Date::fromSeconds(1000));
    RunLoop loop;
    ClockTimers timers(clock, loop);
    int fired = 0;
    timers.scheduleRepeating(30, [&] { ++fired; });
    clock.advance(30);
    // Nothing here calls fireDue; the time limit turns a missed clock change into a failure.
    EXPECT_TRUE(loop.runUntil([&] { return fired == 1; }, std::chrono::seconds(5)));
    EXPECT_EQ(fired, 1);
}

TEST(SerialQueueTest, RunsOneAtATimeAndSyncWaitsForCompletion) {
    SerialQueue queue;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::vector<int> order;
    for (int i = 0; i < 50; ++i) {
        queue.async([&, i] {
            if (running.fetch_add(1) != 0) {
                overlaps++;
            }
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    int seen = -1;
    queue.sync([&] { seen = static_cast<int>(order.size()); });
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(overlaps.load(), 0);
    bool nested = false;
    // A sync from inside the queue's own task must not wait for that outer task to end.
    queue.sync([&] { queue.sync([&] { nested = true; }); });
    EXPECT_TRUE(nested);
}

TEST(SerialQueueTest, WorkSentBeforeShutdownStillRuns) {
    std::atomic<int> count{0};
    {
        // The inner scope destroys the queue before count is read.
        SerialQueue queue;
        for (int i = 0; i < 20; ++i) {
            queue.async([&] { count++; });
        }
    }
    EXPECT_EQ(count.load(), 20);
}

}  // namespace
}  // namespace ost
