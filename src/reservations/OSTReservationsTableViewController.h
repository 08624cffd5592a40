#pragma once

#include "ui/OSTTableViewController.h"

namespace ost {

// The guest's reservations under "Current Stay" and "Upcoming Stays".
class OSTReservationsTableViewController : public OSTTableViewController<> {
  public:
    OSTReservationsTableViewController();
};

}  // namespace ost
