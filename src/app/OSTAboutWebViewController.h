#pragma once

#include "ui/OSTAbstractWebViewController.h"

namespace ost {

// The information page on what the app does for the guest.
class OSTAboutWebViewController : public OSTAbstractWebViewController {
  public:
    static constexpr const char* kHTMLFilename = "about-the-app";

    OSTAboutWebViewController();
};

}  // namespace ost
