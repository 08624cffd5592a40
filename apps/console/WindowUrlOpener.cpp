/*
 * Opens addresses through the recorder and notes in the shared window only those the recorder
 * accepted.
 */
#include "WindowUrlOpener.h"

#include "ui/Window.h"

namespace ost::console {

bool WindowUrlOpener::canOpenURL(const std::string& url) const {
    return recorder_.canOpenURL(url);
}

bool WindowUrlOpener::openURL(const std::string& url) {
    if (!recorder_.openURL(url)) {
        return false;
    }
    Window::shared().noteAddressHandedToSystem(url);
    return true;
}

}  // namespace ost::console
