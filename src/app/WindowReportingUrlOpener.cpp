#include "WindowReportingUrlOpener.h"

#include <memory>

#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "ui/Window.h"

namespace ost {

void WindowReportingUrlOpener::installInCurrentContext() {
    AppContext& context = AppContext::current();
    UrlOpener& current = UrlOpener::shared();
    if (dynamic_cast<WindowReportingUrlOpener*>(&current) == nullptr) {
        context.install<UrlOpener>(std::make_shared<WindowReportingUrlOpener>(current));
    }
}

bool WindowReportingUrlOpener::openURL(const std::string& url) {
    if (!system_.openURL(url)) {
        return false;
    }
    Window::shared().noteAddressHandedToSystem(url);
    return true;
}

}  // namespace ost
