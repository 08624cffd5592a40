#include "Window.h"

#include <algorithm>
#include <set>

#include "AlertController.h"
#include "AppearanceResolver.h"
#include "AppearanceSettings.h"
#include "AppearanceTransition.h"
#include "EventRouter.h"
#include "KitAccessibility.h"
#include "KitSpacing.h"
#include "KitWidths.h"
#include "NavigationController.h"
#include "OSTProgressHUDScope.h"
#include "SlidingViewController.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/Reachability.h"

namespace ost {

namespace {

constexpr const char* kWaitingForNetworkText = ost_catalogued("Waiting for the network…");
constexpr const char* kCancelTitle = ost_catalogued("Cancel");

// A bar button's spoken name: its title, or what the kit's picture-only buttons do.
std::string spokenBarButtonName(const std::string& id, const std::string& title) {
    if (!title.empty()) {
        return title;
    }
    if (id == kBackButtonId) {
        return ost_tr("Back");
    }
    if (id == kCloseButtonId) {
        return ost_tr("Close");
    }
    if (id == kMenuButtonId) {
        return ost_tr("Menu");
    }
    return id;
}

BarButtonState barButton(const BarButtonItem& button) {
    return BarButtonState{button.id, button.title, button.imageName, button.titleFont,
                          spokenBarButtonName(button.id, button.title)};
}

// Told apart by type because an alert leaves the screen beneath it showing: topFullScreen skips
// presented alerts, and dispatch holds other events back while one is on top.
bool isAlert(const ViewController* screen) {
    return dynamic_cast<const AlertController*>(screen) != nullptr;
}

ScreenState screenState(ViewController& shown, ViewportSize viewport) {
    ScreenState state;
    state.screen = shown.className();
    state.backgroundColor = shown.backgroundColor();
    state.body = shown.renderedBody();
    ost_settleSpacing(state.body);
    ost_settleWidths(state.body, viewport);
    ost_nameForAccessibility(state.body);
    NavigationController* navigation = shown.navigationController();
    if (navigation == nullptr) {
        return state;
    }
    auto screens = navigation->viewControllers();
    for (ViewController* screen : screens) {
        state.stack.push_back(screen->className());
    }
    if (navigation->navigationBar().hidden || screens.empty()) {
        return state;
    }
    ViewController& top = *screens.back();
    NavigationBarState bar;
    bar.bar = navigation->navigationBar();
    bar.title = top.title();
    const NavigationItem& item = top.navigationItem();
    if (screens.size() > 1 && !item.hidesBackButton && item.leftBarButtonItems.empty()) {
        const std::string& below = screens[screens.size() - 2]->title();
        bar.leftItems.push_back(
            BarButtonState{std::string(kBackButtonId), below.empty() ? ost_tr("Back") : below, {}, {}, {}});
        bar.leftItems.back().accessibilityName = bar.leftItems.back().title;
    }
    for (const auto& button : item.leftBarButtonItems) {
        bar.leftItems.push_back(barButton(button));
    }
    for (const auto& button : item.rightBarButtonItems) {
        bar.rightItems.push_back(barButton(button));
    }
    state.navigationBar = std::move(bar);
    return state;
}

// What Return answers in an alert: what a guest pressing it most likely means, and never a choice
// that cannot be taken back.
int returnAction(const std::vector<AlertActionState>& actions) {
    int plain = -1;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].style == AlertActionStyle::destructive) {
            return -1;
        }
        if (actions[i].style == AlertActionStyle::defaultStyle) {
            if (plain >= 0) {
                return -1;  // two plain choices: the guest picks one
            }
            plain = static_cast<int>(i);
        }
    }
    return actions.size() == 1 ? 0 : plain;
}

AlertState alertState(const AlertController& alert) {
    AlertState state{alert.title(), alert.message(), alert.preferredStyle(), {}};
    for (const auto& action : alert.actions()) {
        state.actions.push_back(AlertActionState{action.title, action.style, action.id});
    }
    state.returnAction = returnAction(state.actions);
    return state;
}

}  // namespace

// The char's value is not used. What counts is the ownership: weak copies of the pointer expire
// when the window goes.
Window::Window() : lifetime_(std::make_shared<char>()) {}

// Presented screens end before the root, and retired ones last. Left to member destruction,
// lifetime_ would go first; here it is still held while the screens' destructors run, so tokens
// taken from it have not expired yet.
Window::~Window() {
    presented_.clear();
    root_.reset();
    retired_.clear();
}

Window& Window::shared() {
    return AppContext::current().shared<Window>();
}

void Window::setRootViewController(std::unique_ptr<ViewController> root, double crossDissolveSeconds) {
    std::unique_ptr<ViewController> previous = std::move(root_);
    root_ = std::move(root);
    // The duration alone decides the kind: 0 is noted as a plain setRoot without animation, 0.3 as
    // an animated crossDissolve of 0.3.
    bool dissolves = crossDissolveSeconds > 0;
    noteTransition(dissolves ? TransitionKind::crossDissolve : TransitionKind::setRoot, dissolves,
                   crossDissolveSeconds);
    // Under a full-screen modal the roots change unseen; the new one appears when the modal goes.
    bool uncovered = topFullScreen() == root_.get();
    // `previous` still owns the old root here, so both raw pointers are valid during the call; it
    // is handed to retire afterwards.
    AppearanceTransition::run(previous.get(), root_.get(), dissolves, visible_ && uncovered);
    if (previous) {
        retire(std::move(previous));
    }
}

void Window::crossDissolve(double seconds) {
    noteTransition(TransitionKind::crossDissolve, true, seconds);
}

void Window::makeKeyAndVisible() {
    key_ = true;
    // A repeated call just makes the window key again; running the transition twice would make the
    // same screen appear twice.
    if (visible_) {
        return;
    }
    visible_ = true;
    AppearanceTransition::run(nullptr, topFullScreen(), false, true);
}

// Searches from the top of the stack down, past alerts, and falls back to the root, which may be
// null.
ViewController* Window::topFullScreen() const {
    for (auto it = presented_.rbegin(); it != presented_.rend(); ++it) {
        if (!isAlert(it->screen.get())) {
            return it->screen.get();
        }
    }
    return root_.get();
}

// Climbs to the outermost parent, so any screen inside a container counts as the same presenter as
// the container itself. The result is a number, so a Presentation holds no pointer to a presenter
// that may be gone; 0 stands for the window.
std::uint64_t Window::contextOf(const ViewController* screen) const {
    if (screen == nullptr) {
        return 0;
    }
    while (screen->parentViewController() != nullptr) {
        screen = screen->parentViewController();
    }
    return screen->serial();
}

void Window::present(ViewController* presenter, std::unique_ptr<ViewController> screen, bool animated,
                     std::function<void()> completion) {
    // Without a screen the completion is still queued, so a caller waiting for it is not left
    // hanging.
    if (!screen) {
        runOnNextMainTurn(std::move(completion));
        return;
    }
    // Must be read before the push below, after which topFullScreen() would return the new screen
    // itself. An alert covers nothing, so no screen is told to disappear for it.
    ViewController* covered = isAlert(screen.get()) ? nullptr : topFullScreen();
    ViewController& shown = *screen;
    presented_.push_back(Presentation{std::move(screen), contextOf(presenter), animated});
    noteTransition(TransitionKind::present, animated);
    AppearanceTransition::run(covered, &shown, animated, visible_, std::move(completion));
}

// Suppose the root presented A and A presented B. Called from the root, this closes A and B;
// called from A, it closes just B, because the first search finds what A presented; called from B,
// the first search fails and the second finds B itself.
void Window::dismiss(ViewController& from, bool animated, std::function<void()> completion) {
    std::uint64_t context = contextOf(&from);
    std::optional<std::size_t> first;
    // What the screen's context presented, else the presented stack the screen belongs to.
    for (std::size_t i = 0; i < presented_.size() && !first; ++i) {
        if (presented_[i].presenterContext == context) {
            first = i;
        }
    }
    for (std::size_t i = 0; i < presented_.size() && !first; ++i) {
        if (presented_[i].screen->serial() == context) {
            first = i;
        }
    }
    if (!first) {
        OST_LOG("{} has nothing to dismiss", from.className());
        runOnNextMainTurn(std::move(completion));
        return;
    }
    // The dismissed screen goes with whatever it presented in turn; other presentations stay.
    std::set<std::uint64_t> closing{presented_[*first].screen->serial()};
    // Taken before the stack changes, to be compared with the top afterwards.
    ViewController* previousTop = topFullScreen();
    std::vector<Presentation> kept;
    std::vector<std::unique_ptr<ViewController>> removed;
    for (std::size_t i = 0; i < presented_.size(); ++i) {
        // One upward pass is enough, as a screen presented from one already in the stack sits
        // above it. If the root presented A, A presented B and the window presented C, closing A
        // adds A's serial to the set, B matches it and goes too, and C with context 0 stays.
        if (i == *first || (i > *first && closing.contains(presented_[i].presenterContext))) {
            closing.insert(presented_[i].screen->serial());
            removed.push_back(std::move(presented_[i].screen));
        } else {
            kept.push_back(std::move(presented_[i]));
        }
    }
    presented_ = std::move(kept);
    ViewController* newTop = topFullScreen();
    noteTransition(TransitionKind::dismiss, animated);
    // Closing an alert, or a screen that lies under another full-screen one, leaves the top
    // unchanged. Then no screen appears or disappears, but the completion is still passed on.
    bool changed = previousTop != newTop;
    AppearanceTransition::run(changed ? previousTop : nullptr, changed ? newTop : nullptr, animated,
                              visible_ && changed, std::move(completion));
    for (auto& screen : removed) {
        retire(std::move(screen));
    }
}

void Window::dismissAllPresentedViewControllers() {
    if (presented_.empty()) {
        return;
    }
    ViewController* previousTop = topFullScreen();
    std::vector<Presentation> removed = std::move(presented_);
    presented_.clear();
    noteTransition(TransitionKind::dismiss, false);
    ViewController* newTop = topFullScreen();
    bool changed = previousTop != newTop;
    AppearanceTransition::run(changed ? previousTop : nullptr, changed ? newTop : nullptr, false,
                              visible_ && changed);
    for (auto& presentation : removed) {
        retire(std::move(presentation.screen));
    }
}

// If one context has presented several screens, the lowest in the stack is returned, the same one
// that dismiss would pick first.
ViewController* Window::presentedBy(const ViewController& screen) const {
    std::uint64_t context = contextOf(&screen);
    for (const auto& presentation : presented_) {
        if (presentation.presenterContext == context) {
            return presentation.screen.get();
        }
    }
    return nullptr;
}

std::vector<ViewController*> Window::presentedViewControllers() const {
    std::vector<ViewController*> screens;
    for (const auto& presentation : presented_) {
        screens.push_back(presentation.screen.get());
    }
    return screens;
}

// The serial rises with each call, starting at 1, so two equal transitions in a row can still be
// told apart in the snapshots.
void Window::noteTransition(TransitionKind kind, bool animated, double duration) {
    lastTransition_ = UiTransition{kind, animated, duration, ++transitionSerial_};
}

void Window::retire(std::unique_ptr<ViewController> screen) {
    if (!screen) {
        return;
    }
    // Each screen waits for the collection queued with its own number. If 1 and 2 are retired in
    // one turn, the first collection ends 1 and leaves 2 to the second.
    std::uint64_t generation = ++retireGeneration_;
    retired_.emplace_back(generation, std::move(screen));
    // The queued call may run after the window has been destroyed, so the token is checked before
    // `this` is used.
    runOnNextMainTurn([alive = std::weak_ptr<char>(lifetime_), this, generation] {
        if (!alive.expired()) {
            collectRetired(generation);
        }
    });
}

void Window::collectRetired(std::uint64_t upTo) {
    // Screens are moved out here and destroyed on return, when retired_ is whole again. A screen's
    // destructor that retires another one therefore does not change the vector while erase_if is
    // walking it.
    std::vector<std::unique_ptr<ViewController>> ending;
    std::erase_if(retired_, [&](auto& entry) {
        if (entry.first > upTo) {
            return false;
        }
        ending.push_back(std::move(entry.second));
        return true;
    });
}

ViewController* Window::frontScreen() {
    if (!presented_.empty()) {
        ViewController* top = presented_.back().screen.get();
        return isAlert(top) ? nullptr : top->visibleViewController();
    }
    // An open menu takes taps and row choices away from the top screen; bar buttons are resolved
    // separately in dispatch.
    if (auto* container = dynamic_cast<SlidingViewController*>(root_.get());
        container != nullptr && !container->isMenuClosed() &&
        container->underRightViewController() != nullptr) {
        return container->underRightViewController()->visibleViewController();
    }
    return root_ ? root_->visibleViewController() : nullptr;
}

UiState Window::snapshot() {
    UiState state;
    state.windowVisible = visible_;
    state.keyWindow = key_;
    if (auto* container = dynamic_cast<SlidingViewController*>(root_.get())) {
        SideMenuState menu;
        menu.position = container->currentTopViewPosition();
        menu.open = !container->isMenuClosed();
        if (menu.open && container->underRightViewController() != nullptr) {
            menu.menu =
                screenState(*container->underRightViewController()->visibleViewController(), viewport_);
        }
        state.sideMenu = std::move(menu);
    }
    if (root_) {
        state.screen = screenState(*root_->visibleViewController(), viewport_);
    }
    for (const auto& presentation : presented_) {
        if (auto* alert = dynamic_cast<AlertController*>(presentation.screen.get())) {
            state.presented.push_back(PresentedState{alertState(*alert), presentation.animated});
        } else {
            state.presented.push_back(
                PresentedState{screenState(*presentation.screen->visibleViewController(), viewport_),
                               presentation.animated});
        }
    }
    state.progressHUD = isProgressHUDDisplayed();
    if (isProgressHUDWaitingForNetwork()) {
        state.progressHUDWaiting =
            ProgressHUDWaitingState{ost_tr(kWaitingForNetworkText), ost_tr(kCancelTitle)};
    }
    state.notice = notice_;
    state.handedOffAddresses = handedOff_;
    state.lastTransition = lastTransition_;
    state.layout = ost_screenLayout(viewport_);
    state.texts = WindowTexts{ost_tr("Ostrel My Stay"), ost_tr("Close menu"), ost_tr("Loading"),
                              ost_tr("Cancel"), ost_tr("unavailable")};
    state.appearance = AppearanceSettings::shared().current();
    ost_applyAppearance(state);
    return state;
}

bool Window::isProgressHUDWaitingForNetwork() const {
    if (!isProgressHUDDisplayed()) {
        return false;
    }
    AppContext* context = AppContext::currentOrNull();
    Reachability* reachability = context != nullptr ? context->installed<Reachability>() : nullptr;
    return reachability != nullptr && !isReachable(reachability->status());
}

void Window::cancelProgressHUD() {
    // Cancelling may end calls whose handlers take the HUD again; those are not part of this cancel.
    std::vector<OSTProgressHUDScope*> holders = hudHolders_;
    for (OSTProgressHUDScope* scope : holders) {
        if (std::ranges::find(hudHolders_, scope) != hudHolders_.end()) {
            scope->cancel();
        }
    }
}

UiEventResult Window::dispatch(const UiEvent& event) {
    // An alert on top sits above the HUD and takes input; under the HUD everything else waits, but
    // for the HUD's own Cancel while its calls wait for the network.
    bool alertOnTop = !presented_.empty() && isAlert(presented_.back().screen.get());
    if (event.kind == UiEventKind::chooseAlertAction) {
        return alertOnTop ? chooseAlertAction(event) : UiEventResult::unknownTarget;
    }
    if (event.kind == UiEventKind::cancelProgressHUD) {
        if (alertOnTop) {
            return UiEventResult::refusedBecause(RefusalReason::alertShown);
        }
        if (!isProgressHUDWaitingForNetwork()) {
            return UiEventResult::unknownTarget;
        }
        cancelProgressHUD();
        return UiEventResult::handled;
    }
    if (isProgressHUDDisplayed()) {
        return UiEventResult::refusedBecause(RefusalReason::progressHUD);
    }
    if (alertOnTop) {
        return UiEventResult::refusedBecause(RefusalReason::alertShown);
    }
    auto* container = dynamic_cast<SlidingViewController*>(root_.get());
    switch (event.kind) {
        case UiEventKind::openMenu:
        case UiEventKind::closeMenu: {
            if (container == nullptr || container->underRightViewController() == nullptr) {
                return UiEventResult::unknownTarget;
            }
            bool opening = event.kind == UiEventKind::openMenu;
            if (topFullScreen() != root_.get()) {
                return UiEventResult::refusedBecause(RefusalReason::menuCovered);
            }
            if (container->isMenuClosed() != opening) {
                return UiEventResult::refusedBecause(opening ? RefusalReason::menuAlreadyOpen
                                                             : RefusalReason::menuAlreadyClosed);
            }
            if (opening) {
                container->anchorTopViewToLeftAnimated(true);
            } else {
                container->resetTopViewAnimated(true);
            }
            return UiEventResult::handled;
        }
        case UiEventKind::tapBarButton: {
            // The front-most bar: the top modal's, else the root stack's (still visible beside the menu).
            ViewController* shown = presented_.empty() ? (root_ ? root_->visibleViewController() : nullptr)
                                                       : presented_.back().screen->visibleViewController();
            return shown != nullptr ? EventRouter::deliverBarButton(*shown, event)
                                    : UiEventResult::unknownTarget;
        }
        case UiEventKind::chooseAlertAction:  // answered above
        case UiEventKind::cancelProgressHUD:
            return UiEventResult::unknownTarget;
        case UiEventKind::tap:
        case UiEventKind::typeText:
        case UiEventKind::toggleSwitch:
        case UiEventKind::selectRow:
        case UiEventKind::pickRow:
        case UiEventKind::step:
        case UiEventKind::pickSegment:
        case UiEventKind::followLink:
        case UiEventKind::cancelSearch: {
            ViewController* front = frontScreen();
            return front != nullptr ? EventRouter::deliver(*front, event) : UiEventResult::unknownTarget;
        }
    }
    return UiEventResult::unknownTarget;
}

UiEventResult Window::chooseAlertAction(const UiEvent& event) {
    auto* alert = static_cast<AlertController*>(presented_.back().screen.get());
    const auto& actions = alert->actions();
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < actions.size() && !chosen; ++i) {
        bool byIndex = event.target.empty() && static_cast<int>(i) == event.index;
        bool byName =
            !event.target.empty() && (actions[i].id == event.target || actions[i].title == event.target);
        if (byIndex || byName) {
            chosen = i;
        }
    }
    if (!chosen) {
        return UiEventResult::unknownTarget;
    }
    auto handler = actions[*chosen].handler;
    std::unique_ptr<ViewController> closing = std::move(presented_.back().screen);
    presented_.pop_back();
    noteTransition(TransitionKind::dismiss, true);
    retire(std::move(closing));
    if (handler) {
        handler();
    }
    return UiEventResult::handled;
}

}  // namespace ost
