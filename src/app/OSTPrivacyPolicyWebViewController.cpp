/*
 * Binds the shared web page screen to one page name and a translated title.
 */
#include "OSTPrivacyPolicyWebViewController.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTPrivacyPolicyWebViewController::OSTPrivacyPolicyWebViewController()
    : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle(ost_tr("Privacy Policy"));
}

}  // namespace ost
