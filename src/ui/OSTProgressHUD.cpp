#include "OSTProgressHUD.h"

#include "OSTProgressHUDScope.h"
#include "Window.h"

namespace ost {

void OSTProgressHUD::display() {
    Window::shared().holdProgressHUD();
}

void OSTProgressHUD::dismiss() {
    Window::shared().releaseProgressHUD();
}

std::shared_ptr<OSTProgressHUDScope> OSTProgressHUD::shown() {
    return std::make_shared<OSTProgressHUDScope>();
}

bool OSTProgressHUD::isDisplayed() {
    return Window::shared().isProgressHUDDisplayed();
}

}  // namespace ost
