#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "OSTAlertAdditions.h"
#include "OSTProgressHUD.h"
#include "ViewController.h"
#include "WeakRef.h"
#include "platform/DebugLog.h"

namespace ost {

// Whether the guest waits behind the progress HUD for the answer (what the guest asked for), or the
// call runs unseen (a refresh the guest did not ask for).
enum class OSTCallIndicator { progressHUD, none };

// The bare name of the function a source location lies in ("fetchRoomCharges"), also when the
// location is inside a lambda in that function.
std::string ost_callerName(const std::source_location& where);

// One service call made by a screen, from the request to its last callback:
// - it holds the progress HUD until a callback has run, or until the callbacks are dropped;
// - while the network is gone the guest may cancel it from the HUD: its answer is then dropped;
// - a callback gets the screen only while the screen exists: an answer that arrives after the guest
//   left does nothing but let go of the HUD;
// - its debug lines carry the name of the function that made the call (inside a callback __func__
//   would name a lambda);
// - failureAlert() is the standard failure: logged, then told to the guest with an OK alert (except
//   for a refused session, which the app ends for every call alike).
// Copies share one hold on the HUD, so each callback of a request wraps its own copy:
//
//   OSTServiceCall call(*this);
//   OSTWebService::shared().fetchVYAccountAndOnSuccess(
//       call.onSuccess([](OSTMyAccountViewController& screen, std::optional<OSTVYAccount> account) {
//           screen.show(std::move(account));
//       }),
//       call.failureAlert("Oops!", "We're sorry, something is wrong. Please try again later."));
template <class Screen>
class OSTServiceCall {
  public:
    explicit OSTServiceCall(Screen& screen, OSTCallIndicator indicator = OSTCallIndicator::progressHUD,
                            std::source_location where = std::source_location::current())
        : screen_(ViewController::weakRef(&screen)),
          name_(std::make_shared<const std::string>(ost_callerName(where))),
          hud_(indicator == OSTCallIndicator::progressHUD ? OSTProgressHUD::shown() : nullptr) {}

    // Wraps the request's success callback: runs handler(screen, answer...) if the screen is still
    // there, then lets go of the HUD. A call started by the handler takes the HUD over without a gap.
    template <class Handler>
    auto onSuccess(Handler handler) const {
        return wrap(std::move(handler));
    }
    // The same for the failure callback (error, offline[, status code]).
    template <class Handler>
    auto onFailure(Handler handler) const {
        return wrap(std::move(handler));
    }

    // The failure callback of a call whose failure the guest only needs to hear of: logs the error
    // under the call's name and shows an OK alert with `title` and `message` over the screen.
    auto failureAlert(std::string title, std::string message,
                      std::source_location where = std::source_location::current()) const {
        return wrap([call = *this, title = std::move(title), message = std::move(message), where](
                        Screen& screen, const auto& error, auto&&...) {
            call.log(fmt::format("Error: {}. Details: {}", title, error), where);
            // A refused session is not this screen's to tell: the app ends it for every call alike.
            if constexpr (requires { error.endsSession; }) {
                if (error.endsSession) {
                    return;
                }
            }
            ost_presentOKAlert(screen, title, message);
        });
    }

    // What the screen does when the guest stops waiting for this call (the HUD's Cancel while the
    // network is gone): its answer is dropped when it comes; without a handler the screen simply
    // stays as it was. A call without the HUD cannot be cancelled.
    template <class Handler>
    void onCancel(Handler handler) const {
        if (hud_) {
            hud_->setCancelHandler([screen = screen_, handler = std::move(handler)] {
                if (Screen* shown = screen.get()) {
                    handler(*shown);
                }
            });
        }
    }

    // For a call whose answer is stored before its callbacks run (the reservations fetch): false once
    // the guest has cancelled it, so that the answer is dropped whole instead of landing unasked.
    std::function<bool()> answerWanted() const {
        return [hud = std::weak_ptr<OSTProgressHUDScope>(hud_)] {
            std::shared_ptr<OSTProgressHUDScope> held = hud.lock();
            return !(held && held->isCancelled());
        };
    }

    // A call that follows this one from its callback (the second request of a sequence): the same
    // screen, name and indicator, with a hold on the HUD taken before this call lets go of its own.
    OSTServiceCall next() const {
        OSTServiceCall follow = *this;
        follow.hud_ = hud_ ? OSTProgressHUD::shown() : nullptr;
        return follow;
    }

    // "<name> [Line <n>] <text>", the shape of the app's debug lines.
    void log(std::string_view text, std::source_location where = std::source_location::current()) const {
        debugLog(fmt::format("{} [Line {}] {}", *name_, where.line(), text));
    }

    Screen* screen() const { return screen_.get(); }
    const std::string& name() const { return *name_; }

  private:
    template <class Handler>
    auto wrap(Handler handler) const {
        return [call = *this, handler = std::move(handler)](auto&&... answer) {
            // Kept here: the handler may drop the request that owns this callback.
            std::shared_ptr<OSTProgressHUDScope> hud = call.hud_;
            if (hud && hud->isCancelled()) {
                return;  // the guest stopped waiting for it
            }
            if (Screen* screen = call.screen()) {
                handler(*screen, std::forward<decltype(answer)>(answer)...);
            }
            if (hud) {
                hud->dismiss();
            }
        };
    }

    WeakRef<Screen> screen_;
    std::shared_ptr<const std::string> name_;
    std::shared_ptr<OSTProgressHUDScope> hud_;
};

}  // namespace ost
