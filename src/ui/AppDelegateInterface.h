#pragma once

#include <functional>
#include <memory>

namespace ost {

class SlidingViewController;
class ViewController;

// What screens need of the application object: replacing the top screen, the side menu. The app core
// implements it and installs it in the context (AppContext::install<AppDelegateInterface>); the kit
// and the screens reach it through ost_appDelegate().
class AppDelegateInterface {
  public:
    virtual ~AppDelegateInterface() = default;

    // Makes the screen the root of a new navigation stack shown as the container's top screen,
    // closing the menu first when it is open.
    virtual void setTopViewController(std::unique_ptr<ViewController> screen) = 0;
    // Opens the menu when closed, else closes it (both animated).
    virtual void toggleMenu() = 0;
    virtual bool isMenuClosed() = 0;
    virtual void closeMenuWithAnimation(bool animated, std::function<void()> onComplete) = 0;
    virtual SlidingViewController& slidingViewController() = 0;
};

// The installed application object; none before the app core installs one.
AppDelegateInterface* ost_appDelegate();

}  // namespace ost
