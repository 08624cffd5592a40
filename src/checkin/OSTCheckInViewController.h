#pragma once

#include "ui/ViewController.h"

namespace ost {

// Mobile check-in for the current reservation: the suggested room or a search by room attributes.
class OSTCheckInViewController : public ViewController {
  public:
    OSTCheckInViewController();
};

}  // namespace ost
