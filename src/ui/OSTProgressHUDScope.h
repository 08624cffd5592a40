#pragma once

#include <functional>
#include <memory>

namespace ost {

class Window;

// One hold on the progress HUD, for as long as this object lives. Made before a service call and
// captured by both of its callbacks, it lets go when a callback says so (dismiss(), where the screen
// goes on with its work) or at the latest when the last callback is dropped: a request that never
// answers, or a callback that forgets, cannot leave the guest locked out. The HUD stays up while any
// other scope still holds it.
class OSTProgressHUDScope {
  public:
    OSTProgressHUDScope();
    ~OSTProgressHUDScope();
    OSTProgressHUDScope(const OSTProgressHUDScope&) = delete;
    OSTProgressHUDScope& operator=(const OSTProgressHUDScope&) = delete;

    // Lets go of the HUD now; later calls and the destructor do nothing more.
    void dismiss();

    // The guest stopped waiting (the HUD's Cancel while the network is gone): the HUD lets go, the
    // call's answer is to be dropped (isCancelled()), and the cancel handler, if any, runs once.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

  private:
    Window* window_;
    std::weak_ptr<char> windowAlive_;  // the scope may outlive the window (a context torn down)
    bool shown_ = true;
    bool cancelled_ = false;
    std::function<void()> cancelHandler_;
};

}  // namespace ost
