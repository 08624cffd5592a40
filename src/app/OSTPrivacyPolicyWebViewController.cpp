#include "OSTPrivacyPolicyWebViewController.h"

namespace ost {

OSTPrivacyPolicyWebViewController::OSTPrivacyPolicyWebViewController()
    : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle("Privacy Policy");
}

}  // namespace ost
