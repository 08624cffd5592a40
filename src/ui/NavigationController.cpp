/*
 * Keeps the screens in stack_ with the last one on top, and passes drawing and visibility
 * questions on to that top screen. Each change of the stack takes the old top first, alters
 * stack_, tells the shared Window which kind of transition it is, and then runs the appearance
 * transition between the old and new top. Screens that drop out are handed to the window at the
 * very end, so the raw pointers used in between stay valid.
 */
#include "NavigationController.h"

#include "AppearanceTransition.h"
#include "Window.h"

namespace ost {

NavigationController::NavigationController(std::unique_ptr<ViewController> root) {
    if (root) {
        setParent(*root, this);
        stack_.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::pushViewController(std::unique_ptr<ViewController> screen, bool animated) {
    if (!screen) {
        return;
    }
    ViewController* previous = topViewController();
    // The reference is taken before the move below, because `screen` is null once stack_ owns the
    // object.
    ViewController& next = *screen;
    setParent(next, this);
    stack_.push_back(std::move(screen));
    Window::shared().noteTransition(TransitionKind::push, animated);
    AppearanceTransition::run(previous, &next, animated, isShowing());
}

void NavigationController::popViewControllerAnimated(bool animated) {
    // With three screens this keeps two. With one screen the subtraction would give 0 and empty
    // the stack, so 1 is passed instead and popTo returns at once.
    popTo(stack_.size() > 1 ? stack_.size() - 1 : 1, animated);
}

void NavigationController::popToRootViewControllerAnimated(bool animated) {
    popTo(1, animated);
}

void NavigationController::popTo(std::size_t keep, bool animated) {
    if (stack_.size() <= keep) {
        return;
    }
    ViewController* leaving = topViewController();
    // Takes over ownership of the popped screens, so `leaving` still points to a live object
    // during the transition. With A, B, C and a keep of 1, B and C move here and the resize drops
    // their emptied slots.
    std::vector<std::unique_ptr<ViewController>> removed;
    for (std::size_t i = keep; i < stack_.size(); ++i) {
        removed.push_back(std::move(stack_[i]));
    }
    stack_.resize(keep);
    ViewController* revealed = topViewController();
    Window& window = Window::shared();
    window.noteTransition(TransitionKind::pop, animated);
    AppearanceTransition::run(leaving, revealed, animated, isShowing());
    // Popped screens may be running the handler that popped them; they go after the transition.
    for (auto& screen : removed) {
        setParent(*screen, nullptr);
        window.retire(std::move(screen));
    }
}

void NavigationController::setViewControllers(std::vector<std::unique_ptr<ViewController>> screens,
                                              bool animated) {
    // Null entries go first, since the loop below dereferences each screen. A list of nothing but
    // nulls therefore counts as empty and leaves the stack alone.
    std::erase(screens, nullptr);
    if (screens.empty()) {
        return;
    }
    ViewController* leaving = topViewController();
    std::vector<std::unique_ptr<ViewController>> removed = std::move(stack_);
    stack_ = std::move(screens);
    for (auto& screen : stack_) {
        setParent(*screen, this);
    }
    ViewController* arriving = topViewController();
    Window& window = Window::shared();
    window.noteTransition(TransitionKind::push, animated);
    if (arriving != leaving) {
        AppearanceTransition::run(leaving, arriving, animated, isShowing());
    }
    // Replaced screens may be running the handler that replaced them; they go after the transition.
    for (auto& screen : removed) {
        setParent(*screen, nullptr);
        window.retire(std::move(screen));
    }
}

std::vector<ViewController*> NavigationController::viewControllers() const {
    std::vector<ViewController*> screens;
    for (const auto& screen : stack_) {
        screens.push_back(screen.get());
    }
    return screens;
}

ViewController* NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    bar_.hidden = hidden;
}

UiElement NavigationController::body() {
    auto* top = topViewController();
    return top != nullptr ? top->renderedBody() : vstack({});
}

ViewController* NavigationController::visibleViewController() {
    auto* top = topViewController();
    // The question is passed down, so a top screen that holds screens of its own can name a deeper
    // one. An empty stack answers with the controller itself.
    return top != nullptr ? top->visibleViewController() : this;
}

std::vector<ViewController*> NavigationController::appearanceChildren() {
    auto* top = topViewController();
    return top != nullptr ? std::vector<ViewController*>{top} : std::vector<ViewController*>{};
}

}  // namespace ost
