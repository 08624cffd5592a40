/*
 * Puts a sliding container with a navigation controller into the window and swaps screens inside
 * it. didFinishLaunching() shows a blank root; the first didBecomeActive() sets the sign-in
 * screen, which moves the container into the window. From then on notYetShown_ is empty and
 * further activations change nothing.
 */
#include "InterimAppDelegate.h"

#include "reservations/OSTLoginTableViewController.h"
#include "ui/Color.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace ost {

InterimAppDelegate::InterimAppDelegate() {
    auto container = std::make_unique<SlidingViewController>(std::make_unique<NavigationController>());
    // The raw pointer is taken before ownership moves on, first to notYetShown_ and later to the
    // window, and stays in use after both.
    container_ = container.get();
    notYetShown_ = std::move(container);
}

void InterimAppDelegate::didFinishLaunching() {
    auto start = std::make_unique<ViewController>();
    start->setBackgroundColor(ost_systemBackgroundColor());
    Window::shared().setRootViewController(std::move(start));
    Window::shared().makeKeyAndVisible();
}

void InterimAppDelegate::didBecomeActive() {
    if (notYetShown_) {
        setTopViewController(std::make_unique<OSTLoginTableViewController>());
    }
}

void InterimAppDelegate::setTopViewController(std::unique_ptr<ViewController> screen) {
    // std::function needs a copyable callable, so the screen's unique_ptr sits in a shared holder.
    // `show` empties the holder and can run only once.
    auto holder = std::make_shared<std::unique_ptr<ViewController>>(std::move(screen));
    auto show = [this, holder] {
        ViewController* shown = holder->get();
        container_->setTopViewController(std::make_unique<NavigationController>(std::move(*holder)));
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
        // With the menu open, the swap waits for the closing to complete.
        closeMenuWithAnimation(true, show);
    }
}

void InterimAppDelegate::toggleMenu() {
    if (isMenuClosed()) {
        container_->anchorTopViewToLeftAnimated(true);
    } else {
        closeMenuWithAnimation(true, {});
    }
}

bool InterimAppDelegate::isMenuClosed() {
    return container_->isMenuClosed();
}

void InterimAppDelegate::closeMenuWithAnimation(bool animated, std::function<void()> onComplete) {
    container_->resetTopViewAnimated(animated, std::move(onComplete));
}

SlidingViewController& InterimAppDelegate::slidingViewController() {
    return *container_;
}

}  // namespace ost
