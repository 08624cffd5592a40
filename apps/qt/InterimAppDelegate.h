#pragma once

#include <functional>
#include <memory>

#include "ui/AppDelegateInterface.h"
#include "ui/SlidingViewController.h"

namespace ost {

// The application object's screen operations until the app core's own application object is in
// place: the side-menu container in the window and the sign-in screen at every activation.
class InterimAppDelegate final : public AppDelegateInterface {
  public:
    InterimAppDelegate();

    void didFinishLaunching();
    void didBecomeActive();

    void setTopViewController(std::unique_ptr<ViewController> screen) override;
    void toggleMenu() override;
    bool isMenuClosed() override;
    void closeMenuWithAnimation(bool animated, std::function<void()> onComplete) override;
    SlidingViewController& slidingViewController() override;

  private:
    SlidingViewController* container_ = nullptr;
    std::unique_ptr<SlidingViewController> notYetShown_;
};

}  // namespace ost
