/*
 * Checks when completions given to the callback queue run, and in which order. Tests hand in named
 * completions, either as answers with a release time or as failures without one, then drain the
 * main queue by hand and read which names were noted. Suspending holds back answers that are not
 * yet due, while holding keeps back everything.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/RunLoop.h"
#include "service/OSTCallbackQueue.h"

namespace ost::test {
namespace {

using Clock = std::chrono::steady_clock;

// The queue on a main queue of its own, with completions that note their name when they run.
class CallbackQueueTest : public ::testing::Test {
  protected:
    // Declared before queue_, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    RunLoop mainQueue_;
    OSTCallbackQueue queue_{mainQueue_};
    std::vector<std::string> ran_;

    std::function<void()> noting(std::string name) {
        return [this, name] { ran_.push_back(name); };
    }
    // The default lies an hour ahead, so an answer does not fall due during a test unless the test
    // says so.
    void answer(const std::string& name, Clock::time_point releaseBy = Clock::now() + std::chrono::hours(1)) {
        queue_.deliver(noting(name), releaseBy);
    }
    void failure(const std::string& name) { queue_.deliverAtOnce(noting(name)); }
};

TEST_F(CallbackQueueTest, CompletionsRunInArrivalOrderOnlyWhenTheMainQueueIsDrained) {
    answer("first");
    failure("second");
    answer("third");
    EXPECT_TRUE(ran_.empty());
    mainQueue_.drain();
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(CallbackQueueTest, WhileSuspendedAnswersWaitUntilDueAndFailuresRunAtOnce) {
    queue_.suspend();
    answer("waiting answer");
    // Its release time has already passed, so suspension does not delay it.
    answer("overdue answer", Clock::now() - std::chrono::seconds(1));
    failure("failure");
    mainQueue_.drain();
    EXPECT_EQ(ran_, (std::vector<std::string>{"overdue answer", "failure"}));
    EXPECT_TRUE(queue_.isSuspended());

    queue_.resume();
    mainQueue_.drain();
    EXPECT_EQ(ran_.back(), "waiting answer");
    EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(CallbackQueueTest, AnAnswerHeldForTheNetworkIsReleasedOnceItsTimeIsUp) {
    queue_.suspend();
    answer("late", Clock::now() + std::chrono::milliseconds(20));
    mainQueue_.drain();
    EXPECT_TRUE(ran_.empty());
    // The network thread looks again from time to time; here the test does, until it has run.
    auto giveUp = Clock::now() + std::chrono::seconds(10);
    // The deadline of ten seconds keeps a queue that never releases the answer from hanging the
    // test.
    while (ran_.empty() && Clock::now() < giveUp) {
        queue_.releaseOverdue();
        mainQueue_.drain();
        std::this_thread::yield();
    }
    EXPECT_EQ(ran_, std::vector<std::string>{"late"});
}

TEST_F(CallbackQueueTest, WhileHeldNothingRunsNotEvenFailuresAndReleaseKeepsTheOrder) {
    queue_.setHeld(true);
    answer("answer");
    failure("failure");
    queue_.suspend();
    // Neither this nor the suspension may get round the hold.
    queue_.releaseOverdue();
    mainQueue_.drain();
    EXPECT_TRUE(ran_.empty());

    queue_.resume();
    queue_.setHeld(false);
    mainQueue_.drain();
    EXPECT_EQ(ran_, (std::vector<std::string>{"answer", "failure"}));
}

}  // namespace
}  // namespace ost::test
