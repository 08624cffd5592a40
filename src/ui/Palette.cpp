#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace ost {

Palette ost_lightPalette() {
    Palette palette;
    palette.background = ost_systemBackgroundColor();
    palette.surface = ost_whiteColor();
    palette.text = ost_systemTextColor();
    palette.secondaryText = {104, 107, 108};
    // The light grey of the palette is kept for lines; placeholders are drawn darker, so they read.
    palette.placeholder = {78, 81, 82};
    palette.tint = ost_systemBlueColor();
    // A shade darker than the brand blue, so text in it reads at 4.5 : 1 on white and the background.
    palette.tintText = {54, 104, 154};
    palette.onTint = ost_whiteColor();
    palette.border = ost_systemBorderColor();
    palette.separator = ost_tableCellSeparatorColor();
    palette.highlight = {232, 233, 232};
    palette.menuBackground = ost_menuBackgroundColor();
    palette.destructive = {208, 57, 62};
    palette.plate = ost_whiteColor();
    palette.ink = ost_blackColor();
    palette.scrim = ost_blackColor();
    palette.noticeBackground = {255, 244, 214};
    palette.noticeText = {90, 74, 18};
    return palette;
}

Palette ost_darkPalette() {
    Palette palette;
    palette.background = {18, 19, 20};
    palette.surface = {32, 34, 36};
    palette.text = {230, 232, 232};
    palette.secondaryText = {169, 173, 174};
    palette.placeholder = {154, 158, 160};
    // The bar's blue keeps white items readable and stands out from the dark rows (a switch that is
    // on); text in the tint is lightened over the dark grounds.
    palette.tint = {58, 115, 168};
    palette.tintText = {125, 178, 227};
    palette.onTint = ost_whiteColor();
    // Borders are as faint against the rows as the light palette's, and dark enough that a field's
    // placeholder still reads against the line around it.
    palette.border = {49, 52, 54};
    palette.separator = {58, 61, 63};
    palette.highlight = {48, 51, 54};
    palette.menuBackground = {12, 13, 14};
    palette.destructive = {255, 120, 124};
    palette.plate = ost_whiteColor();
    palette.ink = ost_blackColor();
    palette.scrim = ost_blackColor();
    palette.noticeBackground = {74, 61, 20};
    palette.noticeText = {255, 236, 179};
    return palette;
}

Palette ost_palette(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? ost_darkPalette() : ost_lightPalette();
}

namespace {

double relativeLuminance(Color color) {
    auto channel = [](std::uint8_t value) {
        double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red) + 0.7152 * channel(color.green) + 0.0722 * channel(color.blue);
}

}  // namespace

double ost_contrastRatio(Color first, Color second) {
    double a = relativeLuminance(first);
    double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace ost
