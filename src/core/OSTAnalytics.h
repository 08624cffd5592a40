#pragma once

namespace ost {

// The analytics service as the app uses it: its own debug output and its collection of application
// lifecycle data. The app tracks no screens or actions, and nothing leaves the device.
class OSTAnalytics {
  public:
    static OSTAnalytics& shared();

    void setDebugLogging(bool enabled) { debugLogging_ = enabled; }
    bool isDebugLogging() const { return debugLogging_; }

    // Starts collecting launches, activations and the like; logs that it did when debugging.
    void startLifecycleCollection();
    bool isCollectingLifecycleData() const { return collectingLifecycle_; }

  private:
    bool debugLogging_ = false;
    bool collectingLifecycle_ = false;
};

}  // namespace ost
