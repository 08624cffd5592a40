#pragma once

#include <memory>

namespace ost {

class AppContext;
class DesktopLocalNotifications;
class NetworkReachability;
class SimulatedLocationServices;

// The phone's platform services as this desktop provides them, installed in the app context before
// the app starts: the secret service or the file keychain, network reachability, location and
// Bluetooth (simulated unless real radios feed them), reminders and the URL opener.
class DesktopPlatform {
  public:
    // `interactive`: a person is at the desktop (reminders are shown, addresses are opened).
    // `secretService`: keep keychain items in the desktop's secret service when one answers.
    DesktopPlatform(AppContext& context, bool interactive, bool secretService);
    ~DesktopPlatform();

    NetworkReachability& reachability() { return *reachability_; }
    SimulatedLocationServices& location() { return *location_; }
    DesktopLocalNotifications& notifications() { return *notifications_; }

  private:
    std::shared_ptr<NetworkReachability> reachability_;
    std::shared_ptr<SimulatedLocationServices> location_;
    std::shared_ptr<DesktopLocalNotifications> notifications_;
};

}  // namespace ost
