#pragma once

#include <string_view>

namespace ost {

// The looks of a navigation stack's one bar, shared by all its screens.
enum class NavigationBarStyle {
    platformDefault,  // nobody configured it: the front end's plain bar
    standard,         // ost_configureStandardNavBar: opaque ost_systemBlueColor, white items, no shadow
                      // line, back indicator "LargeArrow-Left"
    clear,            // ost_configureClearNavBar: transparent (content shows through), white items
};

constexpr std::string_view barStyleName(NavigationBarStyle style) {
    switch (style) {
        case NavigationBarStyle::platformDefault:
            return "default";
        case NavigationBarStyle::standard:
            return "standard";
        case NavigationBarStyle::clear:
            return "clear";
    }
    return "default";
}

struct NavigationBar {
    NavigationBarStyle style = NavigationBarStyle::platformDefault;
    // The look the bar takes while the screen's content has scrolled up under it. A clear bar turns
    // standard there: its white items would otherwise stand on whatever light content lies behind.
    NavigationBarStyle scrolledUnderStyle = NavigationBarStyle::platformDefault;
    bool titleTextStyled = false;  // ost_configureNavBarTitleText: title in "HelveticaNeue-Light" 20, white
    bool hidden = false;
};

}  // namespace ost
