#pragma once

#include <string>
#include <string_view>

#include "ui/Color.h"
#include "ui/CustomHeaderView.h"
#include "ui/UiElement.h"

namespace ost {

// The side menu's header: an empty band in the menu background colour above the options.
struct OSTMenuHeaderCell {
    static constexpr std::string_view kName = "OSTMenuHeaderCell";
    static constexpr double kHeight = 64;

    CustomHeaderView headerView() const {
        return CustomHeaderView{std::string(kName), {UiElement(Panel{.color = ost_menuBackgroundColor()})}};
    }
};

}  // namespace ost
