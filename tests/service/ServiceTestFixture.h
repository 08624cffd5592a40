#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/SimulatedReachability.h"
#include "service/OSTServiceSettings.h"
#include "support/TestContext.h"
#include "support/TestHttpServer.h"

namespace ost::test {

// A fresh app context with simulated reachability, its service root pointed at a scripted loopback
// server. Completions arrive only when the test drains the main queue.
class ServiceTest : public ::testing::Test {
  protected:
    ServiceTest() : reachability_(std::make_shared<SimulatedReachability>()) {
        context().install<Reachability>(reachability_);
        OSTServiceSettings::shared().serviceRoot = server_.root();
        OSTServiceSettings::shared().rideEstimateHost = server_.root();
    }

    AppContext& context() { return testContext_.context(); }
    SettableClock& clock() { return testContext_.clock(); }
    RunLoop& mainQueue() { return context().mainQueue(); }
    DebugLog& log() { return context().log(); }
    SimulatedReachability& reachability() { return *reachability_; }
    TestHttpServer& server() { return server_; }

    // Drains the main queue until `done` holds; fails the test after the timeout.
    void runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        ASSERT_TRUE(mainQueue().runUntil(done, timeout)) << "timed out waiting on the main queue";
    }

    // Lets the network thread and the queues settle, then drains the main queue.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(200)) {
        mainQueue().runUntil([] { return false; }, time);
        context().backgroundQueue().waitUntilIdle();
        mainQueue().drain();
    }

    bool logContainsFragment(const std::string& fragment) { return log().contains(fragment); }

  private:
    // The context goes first, closing the client's pooled connections, so the server stops at once.
    TestHttpServer server_;
    TestContext testContext_;
    std::shared_ptr<SimulatedReachability> reachability_;
};

}  // namespace ost::test
