#pragma once

#include <memory>

#include "ConsoleOptions.h"
#include "platform/AppContext.h"
#include "platform/InProcessLocalNotifications.h"
#include "platform/SettableClock.h"
#include "platform/SimulatedLocationServices.h"
#include "platform/SimulatedReachability.h"

namespace ost::console {

// What the console stands in for the phone with: the app context (data folder, clock, time zone,
// locale, log) and the simulated platform services that the simulator commands drive.
class ConsolePlatform {
  public:
    explicit ConsolePlatform(const ConsoleOptions& options);
    ~ConsolePlatform();
    ConsolePlatform(const ConsolePlatform&) = delete;
    ConsolePlatform& operator=(const ConsolePlatform&) = delete;

    AppContext& context() { return *context_; }
    // None unless --now pinned the clock.
    SettableClock* settableClock() { return settableClock_; }
    SimulatedLocationServices& location() { return *location_; }
    SimulatedReachability& reachability() { return *reachability_; }
    InProcessLocalNotifications& notifications() { return *notifications_; }

  private:
    SettableClock* settableClock_ = nullptr;
    std::shared_ptr<SimulatedLocationServices> location_;
    std::shared_ptr<SimulatedReachability> reachability_;
    std::shared_ptr<InProcessLocalNotifications> notifications_;
    std::unique_ptr<AppContext> context_;
};

}  // namespace ost::console
