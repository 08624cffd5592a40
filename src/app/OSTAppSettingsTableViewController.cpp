#include "OSTAppSettingsTableViewController.h"

#include "ui/OSTImageLabelAndSeparatorHeaderCell.h"
#include "ui/OSTLabelAndSeparatorHeaderCell.h"
#include "ui/OSTLabelAndSeparatorTableViewCell.h"

namespace ost {

OSTAppSettingsTableViewController::OSTAppSettingsTableViewController()
    : OSTTableViewController(TableStyle::grouped,
                             {std::string(OSTLabelAndSeparatorHeaderCell::kName),
                              std::string(OSTImageLabelAndSeparatorHeaderCell::kName)},
                             {"OSTAppSettingsTableViewControllerLocationNotificationsCell",
                              "OSTAppSettingsTableViewControllerNotificationsCell",
                              std::string(OSTLabelAndSeparatorTableViewCell::kName)}) {
    setTitle("App Settings");
    setOst_displaysMenuButton(true);
}

void OSTAppSettingsTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    tableView().reloadData();
}

}  // namespace ost
