#include "ViewController.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "AppDelegateInterface.h"
#include "AppearanceTransition.h"
#include "HtmlSanitizer.h"
#include "NavigationController.h"
#include "OSTImageAdditions.h"
#include "Window.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

// Counts up from 1, so 0 is never handed out before the counter wraps; the atomic increment keeps
// values distinct even across threads.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

void fillPlaceholders(UiElement& element, ViewController& owner);

void fillList(std::vector<UiElement>& elements, ViewController& owner) {
    for (auto& child : elements) {
        fillPlaceholders(child, owner);
    }
}

void fillPlaceholders(UiElement& element, ViewController& owner) {
    if (auto* page = element.as<RichText>()) {
        *page = owner.inPlacePages().shown(element.id, std::move(*page));
        // No front end sees formatted text that has not passed the sanitizer.
        page->html = HtmlSanitizer::shared().sanitizedForDrawing(
            page->html, {page->baseFolder, AppContext::current().resourcesDirectory()});
    } else if (auto* area = element.as<Placeholder>()) {
        area->content.clear();
        for (ViewController* child : owner.childViewControllersIn(element.id)) {
            area->content.push_back(child->renderedBody());
        }
    } else if (auto* children = childElements(element)) {
        fillList(*children, owner);
    } else if (auto* table = element.as<Table>()) {
        for (auto& section : table->sections) {
            for (auto& row : section.rows) {
                if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                    fillList(custom->content, owner);
                }
            }
        }
    }
}

}  // namespace

// An empty function is dropped here rather than queued, since calling an empty std::function
// throws.
void runOnNextMainTurn(std::function<void()> work) {
    if (work) {
        AppContext::current().mainQueue().async(std::move(work));
    }
}

ViewController::ViewController() : lifetime_(std::make_shared<char>()), serial_(nextSerial()) {}

ViewController::~ViewController() = default;

std::string ViewController::className() const {
    // typeid on a polymorphic object yields the most derived class, so subclasses need no
    // override. During a base constructor or destructor it yields that base instead.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name is used. The buffer comes from malloc, hence
    // std::free, which accepts null.
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // Keeps what follows the last "::": in "ost::LoginScreen" it is found at 3, five characters
    // are erased and "LoginScreen" remains.
    if (auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}

void ViewController::ost_configureNavBarAppearance() {
    if (usesClearNavBar_) {
        ost_configureClearNavBar();
    } else {
        ost_configureStandardNavBar();
    }
    ost_configureNavBarTitleText();
    if (displaysMenuButton_) {
        ost_configureSidebarMenu();
    }
}

void ViewController::ost_configureStandardNavBar() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().style = NavigationBarStyle::standard;
        navigation->navigationBar().scrolledUnderStyle = NavigationBarStyle::standard;
    }
}

void ViewController::ost_configureClearNavBar() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().style = NavigationBarStyle::clear;
        navigation->navigationBar().scrolledUnderStyle = NavigationBarStyle::standard;
    }
}

void ViewController::ost_configureNavBarTitleText() {
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().titleTextStyled = true;
    }
}

void ViewController::ost_configureSidebarMenu() {
    // Replaces the whole right-hand list, so the menu button and the close button displace each
    // other; the later call wins.
    navigationItem_.rightBarButtonItems = {
        BarButtonItem{std::string(kMenuButtonId), {}, std::string(kHamburgerImage), [] {
                          if (auto* appDelegate = ost_appDelegate()) {
                              appDelegate->toggleMenu();
                          } else {
                              OST_LOG("Error: no app delegate to toggle the menu");
                          }
                      }}};
}

void ViewController::ost_hideBackBarButtonText() {
    auto* navigation = navigationController();
    if (navigation == nullptr || navigation->viewControllers().size() < 2) {
        return;
    }
    navigationItem_.hidesBackButton = true;
    // The handler holds a weak reference because the bar item may be copied and outlive the
    // screen, and it looks up the stack at tap time since the screen may have left it by then.
    navigationItem_.leftBarButtonItems = {BarButtonItem{
        std::string(kBackButtonId), {}, std::string(kLargeArrowLeftImage), [self = weakRef()] {
            if (auto* screen = self.get(); screen != nullptr && screen->navigationController()) {
                screen->navigationController()->popViewControllerAnimated(true);
            }
        }}};
}

void ViewController::ost_displayCloseButtonWithImageNamed(std::string imageName) {
    ost_displayCloseButtonWithImageNamed(std::move(imageName), [self = weakRef()] {
        if (auto* screen = self.get()) {
            ViewController* stack = screen->navigationController();
            (stack != nullptr ? stack : screen)->dismiss(true);
        }
    });
}

void ViewController::ost_displayCloseButtonWithImageNamed(std::string imageName,
                                                          std::function<void()> handler) {
    navigationItem_.rightBarButtonItems = {
        BarButtonItem{std::string(kCloseButtonId), {}, std::move(imageName), std::move(handler)}};
}

void ViewController::loadViewIfNeeded() {
    if (!viewLoaded_) {
        // Set before the hook, so a nested call from within viewDidLoad does not load again.
        viewLoaded_ = true;
        viewDidLoad();
    }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated request in the same direction is ignored, children included. A reversal is
        // accepted midway: a screen still disappearing can start appearing again and then gets no
        // viewDidDisappear for the abandoned transition.
        if (isShowing()) {
            return;
        }
        loadViewIfNeeded();
        appearance_ = Appearance::appearing;
        transitionAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (!isShowing()) {
            return;
        }
        appearance_ = Appearance::disappearing;
        transitionAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : appearanceChildren()) {
        child->beginAppearanceTransition(appearing, animated);
    }
}

// Uses the animated flag stored by the begin call. On a settled screen it returns without visiting
// the children, so a surplus call has no effect.
void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::appearing) {
        appearance_ = Appearance::appeared;
        viewDidAppear(transitionAnimated_);
    } else if (appearance_ == Appearance::disappearing) {
        appearance_ = Appearance::disappeared;
        viewDidDisappear(transitionAnimated_);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren()) {
        child->endAppearanceTransition();
    }
}

NavigationController* ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller asked about itself reports an
    // enclosing stack or null; otherwise the nearest one wins.
    for (ViewController* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (auto* navigation = dynamic_cast<NavigationController*>(ancestor)) {
            return navigation;
        }
    }
    return nullptr;
}

ViewController& ViewController::ost_addChildViewController(std::unique_ptr<ViewController> child,
                                                           std::string placeholderId) {
    // The child must not be null. The reference stays valid after the move because only ownership
    // changes hands, not the object's address.
    ViewController& added = *child;
    added.parent_ = this;
    children_.push_back(Child{std::move(child), std::move(placeholderId)});
    // Runs after the child is linked and stored, so its hooks can already find the parent and the
    // navigation controller.
    AppearanceTransition::run(nullptr, &added, false, isShowing());
    return added;
}

std::unique_ptr<ViewController> ViewController::removeChildViewController(ViewController& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->screen.get() != &child) {
            continue;
        }
        // Ownership is taken out before the erase, which would otherwise destroy the screen. The
        // parent link is cleared before the transition, so the child's hooks no longer reach this
        // screen through it.
        std::unique_ptr<ViewController> removed = std::move(it->screen);
        children_.erase(it);
        removed->parent_ = nullptr;
        AppearanceTransition::run(removed.get(), nullptr, false, removed->isShowing());
        return removed;
    }
    // Only direct children are searched; for any other screen the result is null and nothing
    // changes.
    return nullptr;
}

std::vector<ViewController*> ViewController::childViewControllers() const {
    std::vector<ViewController*> screens;
    for (const auto& child : children_) {
        screens.push_back(child.screen.get());
    }
    return screens;
}

// Children come back in the order they were added, which is also their drawing order inside a
// shared placeholder.
std::vector<ViewController*> ViewController::childViewControllersIn(std::string_view placeholderId) const {
    std::vector<ViewController*> screens;
    for (const auto& child : children_) {
        if (child.placeholderId == placeholderId) {
            screens.push_back(child.screen.get());
        }
    }
    return screens;
}

void ViewController::present(std::unique_ptr<ViewController> screen, bool animated,
                             std::function<void()> completion) {
    Window::shared().present(this, std::move(screen), animated, std::move(completion));
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    Window::shared().dismiss(*this, animated, std::move(completion));
}

ViewController* ViewController::presentedViewController() const {
    return Window::shared().presentedBy(*this);
}

UiElement ViewController::body() {
    return vstack({});
}

UiElement ViewController::renderedBody() {
    UiElement element = body();
    fillPlaceholders(element, *this);
    return element;
}

// Returns a separate list of pointers, so a hook that adds a child does not disturb the loop
// walking it.
std::vector<ViewController*> ViewController::appearanceChildren() {
    return childViewControllers();
}

}  // namespace ost
