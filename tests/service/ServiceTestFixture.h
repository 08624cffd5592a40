#pragma once

#include <string>

#include "service/OSTServiceSettings.h"
#include "support/ContextTest.h"
#include "support/TestHttpServer.h"

namespace ost::test {

// A fresh app context (ContextTest) with its service root pointed at a scripted loopback server.
// Completions arrive only when the test drains the main queue.
class ServiceTest : public ContextTest {
  protected:
    ServiceTest() {
        OSTServiceSettings::shared().serviceRoot = server_.root();
        OSTServiceSettings::shared().rideEstimateHost = server_.root();
    }
    // The context goes first, closing the client's pooled connections, so the server stops at once.
    ~ServiceTest() override { endContext(); }

    TestHttpServer& server() { return server_; }

    bool logContainsFragment(const std::string& fragment) { return log().contains(fragment); }

  private:
    TestHttpServer server_;
};

}  // namespace ost::test
