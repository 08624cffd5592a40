#pragma once

#include <memory>

#include "OSTProgressHUDScope.h"

namespace ost {

// The full-screen busy indicator with a dark mask. While it is displayed the window refuses every
// event. Screens show it around a service call with a scope (shown()), which its callbacks share and
// dismiss, so no path leaves it up.
class OSTProgressHUD {
  public:
    static void display();
    static void dismiss();
    static bool isDisplayed();

    // Displays the HUD until the returned scope is dismissed or the last copy of it goes.
    [[nodiscard]] static std::shared_ptr<OSTProgressHUDScope> shown();
};

}  // namespace ost
