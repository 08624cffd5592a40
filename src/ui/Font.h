#pragma once

#include <string>

namespace ost {

// A font by its family-and-face name and point size, as the front ends look it up.
struct Font {
    std::string name{};
    double size = 0;

    friend bool operator==(const Font&, const Font&) = default;
};

// The fonts used across the screens.
inline Font ost_navigationBarTitleFont() {
    return {"HelveticaNeue-Light", 20};
}
inline Font ost_buttonTitleFont() {
    return {"HelveticaNeue-Medium", 14};
}  // buttons, bar buttons, search cancel
inline Font ost_searchFieldFont() {
    return {"HelveticaNeue-Medium", 13};
}  // search field and its placeholder
inline Font ost_segmentedControlFont() {
    return {"HelveticaNeue", 13};
}

}  // namespace ost
