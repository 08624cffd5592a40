#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/SerialQueue.h"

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
    EXPECT_EQ(loop.drain(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loop.drain(), 0);
}

TEST(RunLoopTest, RunUntilWaitsForWorkFromOtherThreads) {
    RunLoop loop;
    bool delivered = false;
    std::thread poster([&] { loop.async([&] { delivered = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return delivered; }));
    poster.join();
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
    queue.sync([&] { queue.sync([&] { nested = true; }); });
    EXPECT_TRUE(nested);
}

TEST(SerialQueueTest, WorkSentBeforeShutdownStillRuns) {
    std::atomic<int> count{0};
    {
        SerialQueue queue;
        for (int i = 0; i < 20; ++i) {
            queue.async([&] { count++; });
        }
    }
    EXPECT_EQ(count.load(), 20);
}

}  // namespace
}  // namespace ost
