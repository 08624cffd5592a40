/*
 * Hands out holds on the busy indicator as shared scopes, and asks the shared window whether it is
 * displayed.
 */
#include "OSTProgressHUD.h"

#include "OSTProgressHUDScope.h"
#include "Window.h"

namespace ost {

std::shared_ptr<OSTProgressHUDScope> OSTProgressHUD::shown() {
    return std::make_shared<OSTProgressHUDScope>();
}

bool OSTProgressHUD::isDisplayed() {
    return Window::shared().isProgressHUDDisplayed();
}

}  // namespace ost
