/*
 * Pairs one hold on the window's HUD, taken at construction, with at most one release.
 */
#include "OSTProgressHUDScope.h"

#include "Window.h"

namespace ost {

OSTProgressHUDScope::OSTProgressHUDScope()
    : window_(&Window::shared()), windowAlive_(window_->lifetimeToken()) {
    window_->holdProgressHUD();
}

OSTProgressHUDScope::~OSTProgressHUDScope() {
    dismiss();
}

void OSTProgressHUDScope::dismiss() {
    if (!shown_) {
        return;
    }
    // Cleared first, so dismiss() followed by the destructor releases once.
    shown_ = false;
    if (!windowAlive_.expired()) {
        window_->releaseProgressHUD();
    }
}

}  // namespace ost
