#pragma once

#include "ui/OSTTableViewController.h"

namespace ost {

// The settings screen the side menu opens: location permission, the three notification switches
// and the information pages. For now it carries its title and the menu button.
class OSTAppSettingsTableViewController : public OSTTableViewController<> {
  public:
    OSTAppSettingsTableViewController();

    void viewWillAppear(bool animated) override;
};

}  // namespace ost
