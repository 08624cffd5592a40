#include "LauncherScreen.h"

#include "ui/NavigationController.h"

namespace ost {

UiElement LauncherScreen::body() {
    std::vector<UiElement> buttons;
    for (const auto& entry : entries_) {
        buttons.push_back(
            UiElement(entry.buttonId,
                      Button{.title = entry.buttonId, .style = ButtonStyle::blueFontAndWhiteBackground}));
    }
    return vstack(std::move(buttons));
}

void LauncherScreen::tap(const EventTarget& target) {
    for (const auto& entry : entries_) {
        if (target.id == entry.buttonId && navigationController() != nullptr) {
            navigationController()->pushViewController(entry.make(), false);
        }
    }
}

}  // namespace ost
