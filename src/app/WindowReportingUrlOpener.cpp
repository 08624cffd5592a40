#include "WindowReportingUrlOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/Window.h"

namespace ost {

namespace {

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string WindowReportingUrlOpener::messageForUnopenedAddress(const std::string& url) {
    auto colon = url.find(':');
    std::string scheme = lowerCased(url.substr(0, colon == std::string::npos ? 0 : colon));
    std::string rest = colon == std::string::npos ? url : url.substr(colon + 1);
    rest.erase(0, rest.find_first_not_of('/'));
    rest = rest.substr(0, rest.find_first_of("?#"));
    // What the guest needs to do it some other way: the number or address itself.
    if (scheme == "tel" || scheme == "telprompt") {
        return ost_tr("Calling is not available on this device. The number is {number}.",
                      fmt::arg("number", rest));
    }
    if (scheme == "sms") {
        return ost_tr("Text messages are not available on this device. The number is {number}.",
                      fmt::arg("number", rest));
    }
    if (scheme == "mailto") {
        return ost_tr("E-mail is not available on this device. The address is {address}.",
                      fmt::arg("address", rest));
    }
    if (scheme == "file") {
        return ost_tr("This device could not open the file. It is saved as {path}.",
                      fmt::arg("path", "/" + rest));
    }
    if (scheme == "app-settings") {
        return ost_tr("This device has no settings page for the app.");
    }
    return ost_tr("This device could not open {address}.", fmt::arg("address", url));
}

void WindowReportingUrlOpener::installInCurrentContext() {
    AppContext& context = AppContext::current();
    UrlOpener& current = UrlOpener::shared();
    if (dynamic_cast<WindowReportingUrlOpener*>(&current) == nullptr) {
        context.install<UrlOpener>(std::make_shared<WindowReportingUrlOpener>(current));
    }
}

bool WindowReportingUrlOpener::openURL(const std::string& url) {
    if (!system_.openURL(url)) {
        // Nothing on this device takes the address: the guest is told instead of left waiting.
        OST_LOG("the system did not open {}", url);
        // On the next turn: the address often comes from an alert's action, and that alert goes first.
        runOnNextMainTurn([message = messageForUnopenedAddress(url)] {
            if (ViewController* front = Window::shared().frontScreen()) {
                ost_presentOKAlert(*front, ost_tr("Unable to Open"), message);
            }
        });
        return false;
    }
    Window::shared().noteAddressHandedToSystem(url);
    return true;
}

}  // namespace ost
