#pragma once

#include <memory>
#include <vector>

#include "NavigationBar.h"
#include "ViewController.h"

namespace ost {

// A stack of screens with one navigation bar; the top screen is the one shown. Screens are pushed
// and popped with a flag for the front end's animation; a stack of two or more shows a back button
// ("backButton", titled with the screen below) that pops, unless the top screen hides it.
class NavigationController : public ViewController {
  public:
    NavigationController() = default;
    explicit NavigationController(std::unique_ptr<ViewController> root);
    ~NavigationController() override;

    void pushViewController(std::unique_ptr<ViewController> screen, bool animated);
    // Pops the top screen; a stack of one stays as it is.
    void popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    // Replaces the whole stack; the last screen becomes the top one. An empty list changes nothing.
    void setViewControllers(std::vector<std::unique_ptr<ViewController>> screens, bool animated);

    std::vector<ViewController*> viewControllers() const;
    ViewController* topViewController() const;

    NavigationBar& navigationBar() { return bar_; }
    const NavigationBar& navigationBar() const { return bar_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    UiElement body() override;
    ViewController* visibleViewController() override;
    std::vector<ViewController*> appearanceChildren() override;

  private:
    void popTo(std::size_t keep, bool animated);

    std::vector<std::unique_ptr<ViewController>> stack_;
    NavigationBar bar_;
};

}  // namespace ost
