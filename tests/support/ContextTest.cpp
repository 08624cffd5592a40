/*
 * Puts a simulated reachability into a fresh app context and gives tests bounded ways to wait for
 * its queues and its HTTP client.
 */
#include "support/ContextTest.h"

#include "service/OSTHTTPSessionManager.h"

namespace ost::test {

ContextTest::ContextTest() : reachability_(std::make_shared<SimulatedReachability>()) {
    testContext_.emplace();
    context().install<Reachability>(reachability_);
}

ContextTest::~ContextTest() = default;

void ContextTest::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    ASSERT_TRUE(mainQueue().runUntil(done, timeout)) << "timed out waiting on the main queue";
}

void ContextTest::settle() {
    bool settled = mainQueue().runUntil(
        [this] {
            // Background work may post to the main queue, so it finishes first. The drain comes
            // last and has to run nothing: a task that did run may have started new work, which
            // calls for another round.
            context().backgroundQueue().waitUntilIdle();
            // The client posts an answer's delivery before it stops counting the request as in flight.
            auto* client = context().installed<OSTHTTPSessionManager>();
            bool requestsAnswered = client == nullptr || client->transfersInFlight() == 0;
            return requestsAnswered && mainQueue().drain() == 0;
        },
        std::chrono::seconds(15));
    ASSERT_TRUE(settled) << "the queues or the client did not come to rest";
}

void ContextTest::runFor(std::chrono::milliseconds time) {
    // The condition never holds, so this lasts the full time, and running out of time is the
    // expected end.
    mainQueue().runUntil([] { return false; }, time);
    context().backgroundQueue().waitUntilIdle();
    mainQueue().drain();
}

}  // namespace ost::test
