#include "NetworkUnavailableAlert.h"

#include "AlertController.h"
#include "Window.h"
#include "model/OSTLocalization.h"

namespace ost {

void ost_presentNetworkUnavailableAlert() {
    auto alert = AlertController::alertControllerWithTitle(ost_tr("Error"), ost_tr("Network Unavailable."),
                                                           AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("OK"), AlertActionStyle::defaultStyle, "alert.ok"));
    Window& window = Window::shared();
    window.present(window.rootViewController(), std::move(alert), true, {});
}

}  // namespace ost
