#include "NetworkUnavailableAlert.h"

#include "AlertController.h"
#include "Window.h"

namespace ost {

void ost_presentNetworkUnavailableAlert() {
    auto alert = AlertController::alertControllerWithTitle("Error", "Network Unavailable.",
                                                           AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle));
    Window& window = Window::shared();
    window.present(window.rootViewController(), std::move(alert), true, {});
}

}  // namespace ost
