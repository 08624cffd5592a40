#pragma once

#include "ui/OSTTableViewController.h"

namespace ost {

// The sign-in screen: Veyra number or user name and password. Loading it clears the stored session.
class OSTLoginTableViewController : public OSTTableViewController<> {
  public:
    OSTLoginTableViewController();
};

}  // namespace ost
