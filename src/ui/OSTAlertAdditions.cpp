#include "OSTAlertAdditions.h"

#include <utility>

#include "AlertController.h"
#include "ViewController.h"
#include "model/OSTLocalization.h"

namespace ost {

void ost_presentAlert(ViewController& presenter, std::string title, std::string message,
                      std::vector<AlertAction> actions) {
    auto alert = AlertController::alertControllerWithTitle(std::move(title), std::move(message),
                                                           AlertControllerStyle::alert);
    for (auto& action : actions) {
        alert->addAction(std::move(action));
    }
    // The actions have to be added before this, as the alert is moved away here.
    presenter.present(std::move(alert), true);
}

void ost_presentOKAlert(ViewController& presenter, std::string title, std::string message) {
    std::vector<AlertAction> actions;
    actions.push_back(AlertAction::actionWithTitle(ost_tr("OK"), AlertActionStyle::defaultStyle, "alert.ok"));
    ost_presentAlert(presenter, std::move(title), std::move(message), std::move(actions));
}

}  // namespace ost
