#pragma once

#include "ui/ViewController.h"

namespace ost {

// The room key: the current reservation's room number after check-in.
class OSTCheckInConfirmationViewController : public ViewController {
  public:
    OSTCheckInConfirmationViewController();
};

}  // namespace ost
