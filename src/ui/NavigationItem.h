#pragma once

#include <string_view>
#include <vector>

#include "BarButtonItem.h"

namespace ost {

// Ids of the bar buttons the kit itself puts up.
inline constexpr std::string_view kBackButtonId = "backButton";
inline constexpr std::string_view kCloseButtonId = "closeButton";
inline constexpr std::string_view kMenuButtonId = "menuButton";

// What a screen puts into the navigation bar while it is on top of its stack (the title is the
// screen's). The stack's back button shows unless hidden or replaced by left buttons.
struct NavigationItem {
    std::vector<BarButtonItem> leftBarButtonItems{};
    std::vector<BarButtonItem> rightBarButtonItems{};
    bool hidesBackButton = false;
};

}  // namespace ost
