#include "OSTProgressHUD.h"

#include "Window.h"

namespace ost {

void OSTProgressHUD::display() {
    Window::shared().setProgressHUDDisplayed(true);
}

void OSTProgressHUD::dismiss() {
    Window::shared().setProgressHUDDisplayed(false);
}

bool OSTProgressHUD::isDisplayed() {
    return Window::shared().isProgressHUDDisplayed();
}

}  // namespace ost
