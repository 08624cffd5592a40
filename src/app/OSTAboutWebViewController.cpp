/*
 * Passes the fixed page name to the web view base and sets the title.
 */
#include "OSTAboutWebViewController.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTAboutWebViewController::OSTAboutWebViewController() : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle(ost_tr("About the App"));
}

}  // namespace ost
