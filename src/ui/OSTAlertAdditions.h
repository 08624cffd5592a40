#pragma once

#include <string>
#include <vector>

#include "AlertAction.h"

namespace ost {

class ViewController;

// A standard alert with its actions in the order given, presented over the screen, animated.
void ost_presentAlert(ViewController& presenter, std::string title, std::string message,
                      std::vector<AlertAction> actions);

// The alert whose single "OK" only closes it: how a screen tells the guest that something failed.
void ost_presentOKAlert(ViewController& presenter, std::string title, std::string message);

}  // namespace ost
