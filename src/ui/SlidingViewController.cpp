/*
 * Holds a top screen and a menu screen, and swaps or slides them while telling both when they
 * appear and disappear. The position decides whether the menu counts as in sight, and the
 * appearance transitions depend on it. Replaced screens are detached from the container and handed
 * to the window to retire.
 */
#include "SlidingViewController.h"

#include "AppearanceTransition.h"
#include "Window.h"

namespace ost {

SlidingViewController::SlidingViewController(std::unique_ptr<ViewController> top) : top_(std::move(top)) {
    if (top_) {
        setParent(*top_, this);
    }
}

SlidingViewController::~SlidingViewController() = default;

void SlidingViewController::setTopViewController(std::unique_ptr<ViewController> top) {
    // Kept in a local so the outgoing screen is still alive while the transition below runs on it.
    std::unique_ptr<ViewController> previous = std::move(top_);
    top_ = std::move(top);
    if (top_) {
        setParent(*top_, this);
    }
    Window& window = Window::shared();
    window.noteTransition(TransitionKind::replaceTop, false);
    AppearanceTransition::run(previous.get(), top_.get(), false, isShowing());
    if (previous) {
        setParent(*previous, nullptr);
        window.retire(std::move(previous));
    }
}

void SlidingViewController::setUnderRightViewController(std::unique_ptr<ViewController> menu) {
    std::unique_ptr<ViewController> previous = std::move(underRight_);
    underRight_ = std::move(menu);
    if (underRight_) {
        setParent(*underRight_, this);
    }
    // A menu swapped while closed was not in sight, so the transition counts as showing only if
    // the container is shown and the menu is open.
    AppearanceTransition::run(previous.get(), underRight_.get(), false, isShowing() && !isMenuClosed());
    if (previous) {
        setParent(*previous, nullptr);
        Window::shared().retire(std::move(previous));
    }
}

void SlidingViewController::anchorTopViewToLeftAnimated(bool animated, std::function<void()> onComplete) {
    if (position_ == TopViewPosition::anchoredLeft) {
        // Already open: no transition is noted, but the completion still runs, on a later main
        // turn rather than inside this call.
        runOnNextMainTurn(std::move(onComplete));
        return;
    }
    position_ = TopViewPosition::anchoredLeft;
    Window::shared().noteTransition(TransitionKind::openMenu, animated);
    AppearanceTransition::run(nullptr, underRight_.get(), animated, isShowing(), std::move(onComplete));
}

void SlidingViewController::resetTopViewAnimated(bool animated, std::function<void()> onComplete) {
    if (position_ == TopViewPosition::centred) {
        runOnNextMainTurn(std::move(onComplete));
        return;
    }
    // Set before the transition, so isMenuClosed() already answers true while it runs.
    position_ = TopViewPosition::centred;
    Window::shared().noteTransition(TransitionKind::closeMenu, animated);
    // The menu leaves sight whether or not the container is shown: it only disappears if it was.
    AppearanceTransition::run(underRight_.get(), nullptr, animated, true, std::move(onComplete));
}

UiElement SlidingViewController::body() {
    return top_ ? top_->renderedBody() : vstack({});
}

// Follows the top screen even while the menu is open; the container names itself only when it has
// no top.
ViewController* SlidingViewController::visibleViewController() {
    return top_ ? top_->visibleViewController() : this;
}

std::vector<ViewController*> SlidingViewController::appearanceChildren() {
    std::vector<ViewController*> screens;
    if (top_) {
        screens.push_back(top_.get());
    }
    // A closed menu is left out, so it is not treated as appearing along with the container.
    if (underRight_ && !isMenuClosed()) {
        screens.push_back(underRight_.get());
    }
    return screens;
}

}  // namespace ost
