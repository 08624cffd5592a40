#include "OSTTermsAndConditionsWebViewController.h"

namespace ost {

OSTTermsAndConditionsWebViewController::OSTTermsAndConditionsWebViewController()
    : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle("Terms & Conditions");
}

}  // namespace ost
