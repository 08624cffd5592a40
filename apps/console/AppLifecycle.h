#pragma once

namespace ost::console {

// The operating system's side of the app's lifecycle, as the console plays it: launch, activation,
// and resigning active (the app going to the background). Reminders reach the app through the
// local notifications' delivery handler, which the application object sets.
class AppLifecycle {
  public:
    // Launch, then the activation the platform runs right after it.
    void launch();
    void becomeActive();
    void resignActive();
    // The session ends: the app is told it will terminate.
    void terminate();

    bool isActive() const { return active_; }

  private:
    bool active_ = false;
};

}  // namespace ost::console
