#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Color.h"
#include "EventTarget.h"
#include "InPlacePages.h"
#include "IndexPath.h"
#include "NavigationItem.h"
#include "UiElement.h"
#include "WeakRef.h"

namespace ost {

class NavigationController;
class SlidingViewController;
class TableView;

// A screen: what it shows (body()), what it puts in the navigation bar, how it reacts to the guest
// (the event hooks) and where it sits (navigation stack, container, child placeholder, modal).
// Screens are owned by whatever holds them (a navigation stack, a container, the window, a parent
// screen) through std::unique_ptr; everything runs on the main queue.
//
// Lifecycle: viewDidLoad once, before the first appearance; then viewWillAppear / viewDidAppear and
// viewWillDisappear / viewDidDisappear around every transition. The "will" calls happen in the call
// that starts the transition; the "did" calls and the completion run on the next turn of the main
// queue (animations belong to the front ends).
class ViewController {
  public:
    enum class Appearance { disappeared, appearing, appeared, disappearing };

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The class's own name ("OSTLoginTableViewController"), as UiState reports it.
    std::string className() const;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    NavigationItem& navigationItem() { return navigationItem_; }
    const NavigationItem& navigationItem() const { return navigationItem_; }
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }

    // Per-screen flags, both off unless set.
    bool ost_usesClearNavBar() const { return usesClearNavBar_; }
    void setOst_usesClearNavBar(bool clear) { usesClearNavBar_ = clear; }
    bool ost_displaysMenuButton() const { return displaysMenuButton_; }
    void setOst_displaysMenuButton(bool displays) { displaysMenuButton_ = displays; }

    // The shared bar of this screen's navigation stack (no effect outside a stack): clear or standard
    // look, then the title text, then the menu button when the screen asks for it. Screens call it
    // when they appear, so a plain screen pushed after a clear one gets the standard bar back.
    void ost_configureNavBarAppearance();
    void ost_configureStandardNavBar();
    void ost_configureClearNavBar();
    void ost_configureNavBarTitleText();
    // The right bar button "Hamburger" ("menuButton") that toggles the side menu through the app delegate.
    void ost_configureSidebarMenu();
    // With two or more screens on the stack: the system back button gives way to a left bar button
    // "LargeArrow-Left" ("backButton") that pops this screen, animated. On a root screen: nothing.
    void ost_hideBackBarButtonText();
    // A right bar button with the image ("closeButton"); a tap dismisses this screen's navigation
    // stack (or the screen itself outside a stack), animated; or runs the given handler instead.
    void ost_displayCloseButtonWithImageNamed(std::string imageName);
    void ost_displayCloseButtonWithImageNamed(std::string imageName, std::function<void()> handler);

    // Lifecycle hooks.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    bool isViewLoaded() const { return viewLoaded_; }
    void loadViewIfNeeded();
    Appearance appearance() const { return appearance_; }
    bool isShowing() const {
        return appearance_ == Appearance::appearing || appearance_ == Appearance::appeared;
    }

    // Hierarchy.
    ViewController* parentViewController() const { return parent_; }
    NavigationController* navigationController() const;
    // Makes the screen a child of this one shown in the placeholder element with that id; it appears
    // and disappears with this screen. Returns the child.
    ViewController& ost_addChildViewController(std::unique_ptr<ViewController> child,
                                               std::string placeholderId);
    // Takes a child out (it disappears if shown) and hands it back, e.g. to keep for later.
    std::unique_ptr<ViewController> removeChildViewController(ViewController& child);
    std::vector<ViewController*> childViewControllers() const;
    std::vector<ViewController*> childViewControllersIn(std::string_view placeholderId) const;

    // Modal presentation over everything shown so far; completions run on the next main-queue turn
    // after the transition. dismiss on a screen that presented something closes that (and whatever it
    // presented in turn); on a presented screen, or one inside a presented stack, closes that stack.
    void present(std::unique_ptr<ViewController> screen, bool animated,
                 std::function<void()> completion = {});
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const;

    // What the screen shows now. Called for every snapshot and event routing, so it must not change
    // anything. The default is an empty column.
    virtual UiElement body();
    // body() with every placeholder filled with its child screens' bodies.
    UiElement renderedBody();

    // Event hooks (see UiEvent.h). Defaults ignore the event; linkFollowed allows the link.
    virtual void tap(const EventTarget& /*target*/) {}
    virtual void textChanged(const EventTarget& /*target*/, const std::string& /*text*/) {}
    virtual void switchToggled(const EventTarget& /*target*/, bool /*on*/) {}
    virtual void rowSelected(const EventTarget& /*table*/, IndexPath /*path*/) {}
    virtual void pickerRowPicked(const EventTarget& /*target*/, int /*row*/) {}
    virtual void stepperChanged(const EventTarget& /*target*/, int /*value*/) {}
    virtual void segmentChanged(const EventTarget& /*target*/, int /*index*/) {}
    virtual void searchTextChanged(const EventTarget& /*target*/, const std::string& /*text*/) {}
    virtual void searchCancelled(const EventTarget& /*target*/) {}
    virtual bool linkFollowed(const EventTarget& /*target*/, const std::string& /*address*/) { return true; }
    // The pages the guest opened in this screen's rich text through the links it allowed.
    InPlacePages& inPlacePages() { return inPlacePages_; }
    virtual void barButtonTapped(const std::string& /*id*/) {}

    // For containers: the screen whose body is shown for this one (a stack's top, a container's
    // top), and the screens that appear and disappear with this one.
    virtual ViewController* visibleViewController() { return this; }
    virtual std::vector<ViewController*> appearanceChildren();
    // A table this screen keeps between reloads (the platform's table with its live cells); events on
    // its rows change the kept rows before the hooks run. None by default.
    virtual TableView* retainedTable(std::string_view /*tableId*/) { return nullptr; }

    WeakRef<ViewController> weakRef() { return {this, lifetime_}; }
    template <class T>
    static WeakRef<T> weakRef(T* screen) {
        return {screen, screen->lifetime_};
    }
    std::uint64_t serial() const { return serial_; }

    // Transition plumbing for the containers and the window.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

  protected:
    // Containers adopt the screens they own (parent link) and release them again.
    static void setParent(ViewController& child, ViewController* parent) { child.parent_ = parent; }

  private:
    struct Child {
        std::unique_ptr<ViewController> screen{};
        std::string placeholderId{};
    };

    std::string title_;
    NavigationItem navigationItem_;
    std::optional<Color> backgroundColor_;
    bool usesClearNavBar_ = false;
    bool displaysMenuButton_ = false;
    bool viewLoaded_ = false;
    Appearance appearance_ = Appearance::disappeared;
    bool transitionAnimated_ = false;
    ViewController* parent_ = nullptr;
    std::vector<Child> children_;
    InPlacePages inPlacePages_;
    std::shared_ptr<char> lifetime_;
    std::uint64_t serial_;
};

// Runs work on the next turn of the main queue.
void runOnNextMainTurn(std::function<void()> work);

}  // namespace ost
