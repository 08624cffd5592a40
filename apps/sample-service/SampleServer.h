#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <string>

#include <atomic>

#include "ActivityLog.h"
#include "DemoData.h"
#include "DeviceRegistry.h"
#include "FaultInjector.h"
#include "InMemoryHttpServer.h"
#include "RideEstimator.h"
#include "SampleStore.h"
#include "ServiceClock.h"
#include "ServiceContext.h"
#include "SessionRegistry.h"
#include "SignInThrottle.h"

namespace ost::sample {

// The chain's service and the ride-estimate interface on one HTTP server: owns the state, installs
// every route under "/v1" plus "/healthz", and answers unknown paths and oversized bodies with JSON
// errors. httplib serves requests on a pool of threads; the store and registries lock for themselves.
// Every piece of state a client can add to is bounded (see ActivityLog, DeviceRegistry,
// SessionRegistry, SignInThrottle, SampleStore), and every connection to reading time-outs and sizes
// (see GuardedHttpServer).
class SampleServer {
  public:
    SampleServer(const ServiceClock& clock, DemoData data);
    ~SampleServer();

    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Binds and starts listening; port 0 picks a free one. Answers the bound port, or -1. Unless
    // setPublicAddress() said otherwise, picture addresses are on the address bound to (on the
    // address each request came in on, when bound to every address).
    int bind(const std::string& host, int port);
    // The "http://HOST[:PORT]" that clients reach this service on, for the picture addresses in
    // answers; before bind().
    void setPublicAddress(std::string address) { publicAddress_ = std::move(address); }
    // Serves the demo's pictures from the folder (see MediaRoutes).
    void serveMedia(const std::filesystem::path& folder);
    // Serves until stop(); false if it could not run.
    bool run();
    void stop();
    bool isRunning() const { return server_.is_running(); }

    // One line per request ("GET /v1/reservations 200"); the query, headers and bodies are never
    // passed on, so no token, password or session identifier reaches it.
    void setRequestLogger(std::function<void(const std::string&)> logger);

    ActivityLog& activity() { return activity_; }
    SessionRegistry& sessions() { return sessions_; }
    DeviceRegistry& devices() { return devices_; }

    // Lets "POST /test/clock" move `clock` on; before bind(), and only for scripted tests.
    void enableTestClock(ServiceClock& clock);

    // For tests only: lets "PUT /test/faults" make chosen requests fail (see FaultInjector).
    void enableFaultInjection();
    FaultInjector& faultInjector() { return faults_; }

    // One request given as the bytes a client would send, answered through the same parsing and
    // routes as a connection, without a socket; for the fuzzer.
    std::string serveRequestBytes(std::string_view request) { return server_.serve(request); }

  private:
    RideEstimator rides_;  // built from the data before the store takes it over
    SampleStore store_;
    SessionRegistry sessions_;
    ActivityLog activity_;
    SignInThrottle signIns_;
    DeviceRegistry devices_;
    std::string publicAddress_;
    ServiceContext context_;
    FaultInjector faults_;
    std::atomic<bool> faultsEnabled_{false};
    InMemoryHttpServer server_;
};

}  // namespace ost::sample
