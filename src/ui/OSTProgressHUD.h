#pragma once

#include <memory>

#include "OSTProgressHUDScope.h"

namespace ost {

// The full-screen busy indicator with a dark mask. While it is displayed the window refuses every
// event. It is shown only through scopes (shown()), which count: it stays up while any scope holds
// it. Screens get theirs from OSTServiceCall around a service call.
class OSTProgressHUD {
  public:
    static bool isDisplayed();

    // Displays the HUD until the returned scope is dismissed or the last copy of it goes.
    [[nodiscard]] static std::shared_ptr<OSTProgressHUDScope> shown();
};

}  // namespace ost
