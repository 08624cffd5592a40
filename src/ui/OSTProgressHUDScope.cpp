#include "OSTProgressHUDScope.h"

#include <utility>

#include "Window.h"

namespace ost {

OSTProgressHUDScope::OSTProgressHUDScope()
    : window_(&Window::shared()), windowAlive_(window_->lifetimeToken()) {
    window_->holdProgressHUD(this);
}

OSTProgressHUDScope::~OSTProgressHUDScope() {
    dismiss();
}

void OSTProgressHUDScope::dismiss() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (!windowAlive_.expired()) {
        window_->releaseProgressHUD(this);
    }
}

void OSTProgressHUDScope::cancel() {
    if (!shown_) {
        return;
    }
    cancelled_ = true;
    dismiss();
    if (auto handler = std::exchange(cancelHandler_, nullptr)) {
        handler();
    }
}

}  // namespace ost
