#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/SimulatedReachability.h"
#include "support/TestContext.h"

namespace ost::test {

// The base of the service and app fixtures: a fresh app context with simulated reachability.
// Nothing runs on the main queue until the test drives it (runUntil, settle, drainQueues), so every
// step is deterministic.
class ContextTest : public ::testing::Test {
  protected:
    ContextTest();
    ~ContextTest() override;

    AppContext& context() { return testContext_->context(); }
    SettableClock& clock() { return testContext_->clock(); }
    RunLoop& mainQueue() { return context().mainQueue(); }
    DebugLog& log() { return context().log(); }
    SimulatedReachability& reachability() { return *reachability_; }

    // Drains the main queue until `done` holds; fails the test after the timeout.
    void runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // Runs everything that happens without the clock moving: until no request is on its way to the
    // service, the background queue is idle and the main queue is empty (an answer held back while
    // the network is away counts as arrived). Fails the test when that does not come about.
    void settle();
    // Runs the main queue for a while of wall time: only for checking that something held back does
    // not happen, where nothing can be waited for instead.
    void runFor(std::chrono::milliseconds time);
    // Finishes transitions and queued writes (TestContext::drainQueues).
    void drainQueues() { testContext_->drainQueues(); }

    // Ends the context now. A fixture that owns servers calls it first in its destructor, so that the
    // client's pooled connections close before the servers stop.
    void endContext() { testContext_.reset(); }

  private:
    std::optional<TestContext> testContext_;
    std::shared_ptr<SimulatedReachability> reachability_;
};

}  // namespace ost::test
