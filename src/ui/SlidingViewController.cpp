#include "SlidingViewController.h"

#include "Window.h"

namespace ost {

namespace {
WeakRef<ViewController> weakOf(ViewController* screen) {
    return screen != nullptr ? screen->weakRef() : WeakRef<ViewController>{};
}
}  // namespace

SlidingViewController::SlidingViewController(std::unique_ptr<ViewController> top) : top_(std::move(top)) {
    if (top_) {
        setParent(*top_, this);
    }
}

SlidingViewController::~SlidingViewController() = default;

void SlidingViewController::setTopViewController(std::unique_ptr<ViewController> top) {
    std::unique_ptr<ViewController> previous = std::move(top_);
    top_ = std::move(top);
    if (top_) {
        setParent(*top_, this);
    }
    Window& window = Window::shared();
    window.noteTransition(TransitionKind::replaceTop, false);
    if (isShowing()) {
        if (previous) {
            previous->beginAppearanceTransition(false, false);
        }
        if (top_) {
            top_->beginAppearanceTransition(true, false);
        }
    }
    runOnNextMainTurn([gone = weakOf(previous.get()), shown = weakOf(top_.get())] {
        if (auto* screen = gone.get()) {
            screen->endAppearanceTransition();
        }
        if (auto* screen = shown.get()) {
            screen->endAppearanceTransition();
        }
    });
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
    if (isShowing() && !isMenuClosed()) {
        if (previous) {
            previous->beginAppearanceTransition(false, false);
        }
        if (underRight_) {
            underRight_->beginAppearanceTransition(true, false);
        }
        runOnNextMainTurn([gone = weakOf(previous.get()), shown = weakOf(underRight_.get())] {
            if (auto* screen = gone.get()) {
                screen->endAppearanceTransition();
            }
            if (auto* screen = shown.get()) {
                screen->endAppearanceTransition();
            }
        });
    }
    if (previous) {
        setParent(*previous, nullptr);
        Window::shared().retire(std::move(previous));
    }
}

void SlidingViewController::anchorTopViewToLeftAnimated(bool animated, std::function<void()> onComplete) {
    if (position_ == TopViewPosition::anchoredLeft) {
        runOnNextMainTurn(std::move(onComplete));
        return;
    }
    position_ = TopViewPosition::anchoredLeft;
    Window::shared().noteTransition(TransitionKind::openMenu, animated);
    if (isShowing() && underRight_) {
        underRight_->beginAppearanceTransition(true, animated);
    }
    runOnNextMainTurn([menu = weakOf(underRight_.get()), onComplete = std::move(onComplete)] {
        if (auto* screen = menu.get()) {
            screen->endAppearanceTransition();
        }
        if (onComplete) {
            onComplete();
        }
    });
}

void SlidingViewController::resetTopViewAnimated(bool animated, std::function<void()> onComplete) {
    if (position_ == TopViewPosition::centred) {
        runOnNextMainTurn(std::move(onComplete));
        return;
    }
    position_ = TopViewPosition::centred;
    Window::shared().noteTransition(TransitionKind::closeMenu, animated);
    if (underRight_) {
        underRight_->beginAppearanceTransition(false, animated);
    }
    runOnNextMainTurn([menu = weakOf(underRight_.get()), onComplete = std::move(onComplete)] {
        if (auto* screen = menu.get()) {
            screen->endAppearanceTransition();
        }
        if (onComplete) {
            onComplete();
        }
    });
}

UiElement SlidingViewController::body() {
    return top_ ? top_->renderedBody() : vstack({});
}

ViewController* SlidingViewController::visibleViewController() {
    return top_ ? top_->visibleViewController() : this;
}

std::vector<ViewController*> SlidingViewController::appearanceChildren() {
    std::vector<ViewController*> screens;
    if (top_) {
        screens.push_back(top_.get());
    }
    if (underRight_ && !isMenuClosed()) {
        screens.push_back(underRight_.get());
    }
    return screens;
}

}  // namespace ost
