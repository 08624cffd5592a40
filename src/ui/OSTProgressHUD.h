#pragma once

namespace ost {

// The full-screen busy indicator with a dark mask. While it is displayed the window refuses every
// event; screens display it before a service call and dismiss it in both callbacks.
class OSTProgressHUD {
  public:
    static void display();
    static void dismiss();
    static bool isDisplayed();
};

}  // namespace ost
