#pragma once

#include "ui/OSTAbstractWebViewController.h"

namespace ost {

// The information page on what the app sends, what it keeps on the device and how to remove it.
class OSTPrivacyPolicyWebViewController : public OSTAbstractWebViewController {
  public:
    static constexpr const char* kHTMLFilename = "privacy-policy";

    OSTPrivacyPolicyWebViewController();
};

}  // namespace ost
