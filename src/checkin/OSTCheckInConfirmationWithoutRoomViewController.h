#pragma once

#include "ui/ViewController.h"

namespace ost {

// The check-in confirmation shown while no room is assigned yet.
class OSTCheckInConfirmationWithoutRoomViewController : public ViewController {
  public:
    OSTCheckInConfirmationWithoutRoomViewController();
};

}  // namespace ost
