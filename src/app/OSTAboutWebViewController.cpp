#include "OSTAboutWebViewController.h"

namespace ost {

OSTAboutWebViewController::OSTAboutWebViewController() : OSTAbstractWebViewController(kHTMLFilename) {
    setTitle("About the App");
}

}  // namespace ost
