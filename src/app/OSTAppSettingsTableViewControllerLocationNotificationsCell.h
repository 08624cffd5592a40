#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"
#include "ui/UiElement.h"

namespace ost {

// The settings row of the location permission: "Use my Location" and a switch that shows whether
// the app may use the location at all times.
struct OSTAppSettingsTableViewControllerLocationNotificationsCell {
    static constexpr std::string_view kName = "OSTAppSettingsTableViewControllerLocationNotificationsCell";
    static constexpr const char* kSwitchId = "locationSwitch";
    static constexpr const char* kText = ost_catalogued("Use my Location");

    bool on = false;

    CustomTableViewCell cell() const {
        return CustomTableViewCell{std::string(kName),
                                   {hstack({UiElement("locationLabel", Label{.text = ost_tr(kText)}),
                                            UiElement(kSwitchId, Switch{.on = on})})}};
    }
};

}  // namespace ost
