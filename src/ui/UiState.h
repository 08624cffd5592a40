#pragma once

// A snapshot of everything the guest sees, handed to the front ends (Window::snapshot()). Together
// with UiElement.h (what a screen shows) and UiEvent.h (what the guest can do) it is the whole
// boundary between the app and a front end. Draw it bottom up:
//   1. `screen`: the root's visible screen (with the side menu container, the top of its stack);
//      when `sideMenu` says open, the top screen is slid left and `sideMenu->menu` shows beneath its
//      right-hand side;
//   2. `presented`, bottom to top: modal screens (full screen) and alerts / action sheets, except
//      the alerts and action sheets at the top of the list (after the last modal screen);
//   3. the progress HUD when `progressHUD` is set, with its waiting text and Cancel button when
//      `progressHUDWaiting` is set;
//   4. those top alerts and action sheets: they sit above the HUD and take input while it is up.
// `notice`, when set, is a bar along the top of the window above all of these.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AlertAction.h"
#include "AlertController.h"
#include "Color.h"
#include "Font.h"
#include "LayoutRules.h"
#include "NavigationBar.h"
#include "SlidingViewController.h"
#include "UiAppearance.h"
#include "UiElement.h"

namespace ost {

struct BarButtonState {
    std::string id{};
    std::string title{};
    std::string imageName{};
    std::optional<Font> titleFont{};
    // What a screen reader calls it: its title, or what the kit's picture-only buttons do ("Close").
    std::string accessibilityName{};
};

struct NavigationBarState {
    NavigationBar bar{};
    std::string title{};
    std::vector<BarButtonState> leftItems{};  // the back button, when shown, is the first ("backButton")
    std::vector<BarButtonState> rightItems{};
};

struct ScreenState {
    std::string screen{};                               // class name of the shown screen
    std::vector<std::string> stack{};                   // its navigation stack's class names, root first
    std::optional<NavigationBarState> navigationBar{};  // none outside a stack or while the bar is hidden
    std::optional<Color> backgroundColor{};             // none: the front end's plain white
    UiElement body{};                                   // placeholders already filled
};

struct AlertActionState {
    std::string title{};
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    std::string id{};  // stable in every language ("alert.confirm"); UiEvent::chooseAlertAction takes it
};

struct AlertState {
    std::string title{};
    std::string message{};
    AlertControllerStyle style = AlertControllerStyle::alert;
    std::vector<AlertActionState> actions{};  // in order; UiEvent::chooseAlertAction picks one
    // The action the Return key answers: the only one, else the one plain action beside cancels;
    // a destructive action never. -1: Return answers none.
    int returnAction = -1;
};

struct PresentedState {
    std::variant<ScreenState, AlertState> content{};
    bool animated = false;  // how it came in
};

struct SideMenuState {
    TopViewPosition position = TopViewPosition::centred;
    bool open = false;
    std::optional<ScreenState> menu{};  // while open
};

enum class TransitionKind {
    setRoot,
    crossDissolve,
    push,
    pop,
    present,
    dismiss,
    replaceTop,
    openMenu,
    closeMenu
};

// The last change of screens, for front ends that animate: `serial` grows with every transition.
struct UiTransition {
    TransitionKind kind = TransitionKind::setRoot;
    bool animated = false;
    double duration = 0;  // seconds, when the app asks for a particular one (cross-dissolve 0.3)
    std::uint64_t serial = 0;
};

// The HUD while the calls under it wait for the network: it says so and offers to stop waiting.
struct ProgressHUDWaitingState {
    std::string text{};         // shown under the spinner
    std::string cancelTitle{};  // the button's caption; UiEvent::cancelProgressHUD() presses it
};

// The texts of the window's own parts, in the guest's language.
struct WindowTexts {
    std::string title{};         // the window's title, "Ostrel My Stay"
    std::string closeMenu{};     // the spoken name of the area that closes an open side menu
    std::string loading{};       // the spoken name of the progress HUD
    std::string cancelSearch{};  // the title of an active search bar's cancel button
    std::string unavailable{};   // the spoken description of a disabled grid tile
};

struct UiState {
    bool windowVisible = false;
    bool keyWindow = false;
    std::optional<SideMenuState> sideMenu{};  // when the root is the side-menu container
    std::optional<ScreenState> screen{};      // none before the window has a root
    std::vector<PresentedState> presented{};
    bool progressHUD = false;                                     // the HUD is up; it blocks the screens
    std::optional<ProgressHUDWaitingState> progressHUDWaiting{};  // only with `progressHUD`
    std::optional<std::string> notice{};            // a bar over the top of every screen; it blocks nothing
    std::vector<std::string> handedOffAddresses{};  // the latest addresses handed to the operating system
                                                    // (Window::kHandedOffAddressesKept), oldest first
    std::optional<UiTransition> lastTransition{};
    WindowTexts texts{};
    // The colour scheme and text scale everything above is already drawn in (its colours and font
    // sizes resolved), with the palette for what the state leaves to the front end.
    UiAppearance appearance{};
    // The window's size and what follows from it; the bodies' widths are already settled to it.
    ScreenLayout layout{};

    // The alert or action sheet on top of everything, if that is what is on top.
    // Points into this state, so a temporary state cannot be asked.
    const AlertState* alertOnTop() const&;
    const AlertState* alertOnTop() const&& = delete;
};

std::string_view transitionName(TransitionKind kind);

}  // namespace ost
