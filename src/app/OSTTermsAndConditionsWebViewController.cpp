/*
 * Gives the shared web page screen its page name and a translated title.
 */
#include "OSTTermsAndConditionsWebViewController.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTTermsAndConditionsWebViewController::OSTTermsAndConditionsWebViewController()
    : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle(ost_tr("Terms & Conditions"));
}

}  // namespace ost
