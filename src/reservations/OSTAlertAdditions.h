#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/AlertAction.h"
#include "ui/AlertController.h"
#include "ui/ViewController.h"

namespace ost {

// A standard alert with its actions in the order given, presented over the screen, animated.
inline void ost_presentAlert(ViewController& presenter, std::string title, std::string message,
                             std::vector<AlertAction> actions) {
    auto alert = AlertController::alertControllerWithTitle(std::move(title), std::move(message),
                                                           AlertControllerStyle::alert);
    for (auto& action : actions) {
        alert->addAction(std::move(action));
    }
    presenter.present(std::move(alert), true);
}

// The alert whose single "OK" only closes it.
inline void ost_presentOKAlert(ViewController& presenter, std::string title, std::string message) {
    std::vector<AlertAction> actions;
    actions.push_back(AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle));
    ost_presentAlert(presenter, std::move(title), std::move(message), std::move(actions));
}

}  // namespace ost
