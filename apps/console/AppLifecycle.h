#pragma once

#include <memory>

#include "platform/LocalNotifications.h"

namespace ost::console {

class StandInAppDelegate;

// The operating system's side of the app's lifecycle, as the console plays it: launch, activation,
// resigning active (the app going to the background), and a reminder delivered to the app.
class AppLifecycle {
  public:
    AppLifecycle();
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // Launch, then the activation the platform runs right after it.
    void launch();
    void becomeActive();
    void resignActive();
    void receiveLocalNotification(const LocalNotification& notification);

    bool isActive() const { return active_; }

  private:
    std::shared_ptr<StandInAppDelegate> delegate_;
    bool active_ = false;
};

}  // namespace ost::console
