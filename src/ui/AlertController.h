#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AlertAction.h"
#include "ViewController.h"

namespace ost {

enum class AlertControllerStyle { alert, actionSheet };

// An alert or action sheet: title, message and ordered actions. Presented like any screen; while it is
// on top, the guest can do nothing but choose one of its actions.
class AlertController : public ViewController {
  public:
    static std::unique_ptr<AlertController> alertControllerWithTitle(std::string title, std::string message,
                                                                     AlertControllerStyle style);

    const std::string& message() const { return message_; }
    AlertControllerStyle preferredStyle() const { return style_; }
    void addAction(AlertAction action) { actions_.push_back(std::move(action)); }
    const std::vector<AlertAction>& actions() const { return actions_; }

  private:
    std::string message_;
    AlertControllerStyle style_ = AlertControllerStyle::alert;
    std::vector<AlertAction> actions_;
};

}  // namespace ost
