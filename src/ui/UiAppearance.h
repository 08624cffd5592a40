#pragma once

#include "Palette.h"

namespace ost {

// The look the state is drawn in: already applied to every colour and font size the state carries
// (AppearanceResolver.h); front ends take `palette` for what the state leaves to them (a control's
// own parts, their defaults) and multiply their own text sizes by `textScale`.
struct UiAppearance {
    ColorScheme scheme = ColorScheme::light;
    bool schemeFollowsSystem = true;
    double textScale = 1;  // 1 is the normal size, 2 twice as large
    bool textScaleFollowsSystem = true;
    Palette palette = ost_lightPalette();

    friend bool operator==(const UiAppearance&, const UiAppearance&) = default;
};

}  // namespace ost
