#pragma once

#include <string>
#include <string_view>

#include "ui/CustomTableViewCell.h"
#include "ui/Font.h"
#include "ui/UiElement.h"

namespace ost {

// A settings row of one kind of notification: its title, what it covers (one item a line) and its
// switch.
struct OSTAppSettingsTableViewControllerNotificationsCell {
    static constexpr std::string_view kName = "OSTAppSettingsTableViewControllerNotificationsCell";
    static constexpr const char* kSwitchId = "notificationSwitch";

    std::string title{};
    std::string descriptionText{};
    bool on = false;

    CustomTableViewCell cell() const {
        return CustomTableViewCell{
            std::string(kName),
            {hstack({vstack({UiElement("titleLabel", Label{.text = title}),
                             UiElement("descriptionLabel", Label{.text = descriptionText,
                                                                 .color = ost_systemPlaceholderTextColor(),
                                                                 .numberOfLines = 0})}),
                     UiElement(kSwitchId, Switch{.on = on})})}};
    }
};

}  // namespace ost
