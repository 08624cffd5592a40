#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UiEvent.h"
#include "UiState.h"
#include "ViewController.h"

namespace ost {

class OSTProgressHUDScope;

// The app's one window: its root screen, the screens and alerts presented over it, the progress HUD
// and the addresses handed to the operating system. Front ends read it as a UiState (snapshot) and
// send it the guest's actions (dispatch). One per app context (Window::shared()).
class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window& shared();

    // Replaces the root screen; the previous one disappears and is destroyed after the transition.
    // `duration` is for the front end's cross-dissolve (0: none).
    void setRootViewController(std::unique_ptr<ViewController> root, double crossDissolveSeconds = 0);
    ViewController* rootViewController() const { return root_.get(); }
    // Repeats the cross-dissolve over an unchanged root (a container whose top screen was replaced).
    void crossDissolve(double seconds);
    void makeKeyAndVisible();
    bool isKeyWindow() const { return key_; }
    bool isVisible() const { return visible_; }

    // Modal presentation; ViewController::present and dismiss come here. `presenter` may be null
    // (presented over the window itself).
    void present(ViewController* presenter, std::unique_ptr<ViewController> screen, bool animated,
                 std::function<void()> completion);
    void dismiss(ViewController& from, bool animated, std::function<void()> completion);
    // What `screen` (or its stack) has presented, if anything.
    ViewController* presentedBy(const ViewController& screen) const;
    // Every modal screen and alert, without animation: what an ended session showed goes with it.
    void dismissAllPresentedViewControllers();
    // Presented screens and alerts, bottom to top.
    std::vector<ViewController*> presentedViewControllers() const;

    // The progress HUD is shown while anyone holds it: overlapping users (a service call, the loading
    // screen on return to the foreground) each hold it, so one letting go cannot unblock input while
    // another's call is running. Only an OSTProgressHUDScope holds it (below).
    bool isProgressHUDDisplayed() const { return !hudHolders_.empty(); }
    // The HUD is up and the network is gone: its calls wait, and the guest may stop waiting.
    bool isProgressHUDWaitingForNetwork() const;
    // Drops every call that holds the HUD now; calls started later, and calls made without the HUD,
    // are not touched.
    void cancelProgressHUD();
    // Expires with the window, for objects that may outlive it (OSTProgressHUDScope).
    std::weak_ptr<char> lifetimeToken() const { return lifetime_; }

    // A one-line notice shown at the top of every screen until cleared (say, that what is shown may
    // be out of date). It blocks nothing.
    void setNotice(std::optional<std::string> notice) { notice_ = std::move(notice); }
    const std::optional<std::string>& notice() const { return notice_; }

    // The app's URL opener reports here what it hands to the operating system, for the front ends.
    // Only the latest few are kept: a guest who taps "call" all day must not grow every snapshot.
    static constexpr std::size_t kHandedOffAddressesKept = 8;
    void noteAddressHandedToSystem(std::string address) {
        if (handedOff_.size() == kHandedOffAddressesKept) {
            handedOff_.erase(handedOff_.begin());
        }
        handedOff_.push_back(std::move(address));
    }
    const std::vector<std::string>& handedOffAddresses() const { return handedOff_; }

    // The size the front end draws screens at, in points; screens are laid out for it from the next
    // snapshot on (KitWidths.h). A phone held upright until a front end says otherwise.
    void setViewportSize(ViewportSize size) { viewport_ = size; }
    ViewportSize viewportSize() const { return viewport_; }

    void noteTransition(TransitionKind kind, bool animated, double duration = 0);
    // Keeps a screen that left the hierarchy alive until the transition that removed it has finished
    // (it may be the one whose handler is running now).
    void retire(std::unique_ptr<ViewController> screen);

    UiState snapshot();
    UiEventResult dispatch(const UiEvent& event);

    // The screen that events go to now: top modal, else the open side menu, else the root's visible
    // screen. None when an alert is on top or nothing is shown.
    ViewController* frontScreen();

  private:
    // The scope pairs each hold with one release, so a holder cannot leave the HUD up by mistake.
    friend class OSTProgressHUDScope;
    void holdProgressHUD(OSTProgressHUDScope* scope) { hudHolders_.push_back(scope); }
    void releaseProgressHUD(OSTProgressHUDScope* scope) { std::erase(hudHolders_, scope); }

    struct Presentation {
        std::unique_ptr<ViewController> screen{};
        std::uint64_t presenterContext = 0;  // serial of the presenter's outermost screen; 0: the window
        bool animated = false;
    };

    ViewController* topFullScreen() const;
    std::uint64_t contextOf(const ViewController* screen) const;
    UiEventResult chooseAlertAction(const UiEvent& event);
    void collectRetired(std::uint64_t upTo);

    std::unique_ptr<ViewController> root_;
    std::vector<Presentation> presented_;
    bool visible_ = false;
    bool key_ = false;
    std::vector<OSTProgressHUDScope*> hudHolders_;  // in the order they took hold
    std::optional<std::string> notice_;
    std::vector<std::string> handedOff_;
    std::optional<UiTransition> lastTransition_;
    std::uint64_t transitionSerial_ = 0;
    std::vector<std::pair<std::uint64_t, std::unique_ptr<ViewController>>> retired_;
    std::uint64_t retireGeneration_ = 0;
    std::shared_ptr<char> lifetime_;
    ViewportSize viewport_{};
};

}  // namespace ost
