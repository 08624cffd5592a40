/*
 * Helpers for UI tests: screens that log their lifecycle into a common journal, and an app
 * delegate that places screens in a sliding container inside the shared window. The delegate owns
 * the container only until its first setTopViewController call hands it to the window as root;
 * after that it works through a raw pointer.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestContext.h"
#include "ui/AppDelegateInterface.h"
#include "ui/NavigationController.h"
#include "ui/SlidingViewController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ost::test {

// What happened, in order, across several screens.
struct Journal {
    std::vector<std::string> entries;

    void add(std::string entry) { entries.push_back(std::move(entry)); }
    // Leaves the journal empty, so the next call returns only what was added since.
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// A screen that writes its lifecycle into a journal.
class RecordingScreen : public ViewController {
  public:
    RecordingScreen(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {
        // Uses the member because the parameter has already been moved from.
        setTitle(name_);
    }
    ~RecordingScreen() override { journal_.add(name_ + ".destroyed"); }

    void viewDidLoad() override { journal_.add(name_ + ".viewDidLoad"); }
    void viewWillAppear(bool animated) override {
        journal_.add(name_ + ".willAppear" + (animated ? "(animated)" : ""));
    }
    void viewDidAppear(bool) override { journal_.add(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { journal_.add(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { journal_.add(name_ + ".didDisappear"); }

  protected:
    std::string name_;
    // Must outlive the screen, since the destructor writes an entry too.
    Journal& journal_;
};

// The application object's screen operations, as the app core implements them: setTopViewController
// closes the menu first, then shows the screen in a new stack with a 0.3-second cross-dissolve.
class TestAppDelegate : public AppDelegateInterface {
  public:
    TestAppDelegate() {
        auto container = std::make_unique<SlidingViewController>(std::make_unique<NavigationController>());
        container_ = container.get();
        notYetShown_ = std::move(container);
    }

    void setTopViewController(std::unique_ptr<ViewController> screen) override {
        // std::function needs a copyable callable, and a lambda holding a unique_ptr is not one,
        // so the screen travels in a shared holder.
        auto holder = std::make_shared<std::unique_ptr<ViewController>>(std::move(screen));
        auto show = [this, holder] {
            // Taken before the move below empties the holder; the new stack owns the screen by the
            // time the last line uses this pointer.
            ViewController* shown = holder->get();
            container_->setTopViewController(std::make_unique<NavigationController>(std::move(*holder)));
            // True on the first call only: moving the container out leaves the pointer null, so
            // later calls cross-dissolve in the window that already has it.
            if (notYetShown_) {
                Window::shared().setRootViewController(std::move(notYetShown_), 0.3);
            } else {
                Window::shared().crossDissolve(0.3);
            }
            shown->ost_configureNavBarAppearance();
        };
        if (isMenuClosed()) {
            show();
        } else {
            closeMenuWithAnimation(true, show);
        }
    }
    void toggleMenu() override {
        if (isMenuClosed()) {
            container_->anchorTopViewToLeftAnimated(true);
        } else {
            closeMenuWithAnimation(true, {});
        }
    }
    bool isMenuClosed() override { return container_->isMenuClosed(); }
    void closeMenuWithAnimation(bool animated, std::function<void()> onComplete) override {
        container_->resetTopViewAnimated(animated, std::move(onComplete));
    }
    SlidingViewController& slidingViewController() override { return *container_; }

  private:
    SlidingViewController* container_ = nullptr;
    std::unique_ptr<SlidingViewController> notYetShown_;
};

}  // namespace ost::test
