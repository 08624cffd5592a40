#pragma once

#include "ui/OSTAbstractWebViewController.h"

namespace ost {

// The information page on the terms of using the app.
class OSTTermsAndConditionsWebViewController : public OSTAbstractWebViewController {
  public:
    static constexpr const char* kHTMLFilename = "terms-and-conditions";

    OSTTermsAndConditionsWebViewController();
};

}  // namespace ost
