#pragma once

#include <string_view>

#include "Color.h"

namespace ost {

// Light or dark: which of the app's two palettes is in force.
enum class ColorScheme { light, dark };

constexpr std::string_view colorSchemeName(ColorScheme scheme) {
    switch (scheme) {
        case ColorScheme::light:
            return "light";
        case ColorScheme::dark:
            return "dark";
    }
    return "light";
}

// The colours of one appearance, by what they are for. Screens name the light palette's colours
// (Color.h); the kit turns each into its part here (AppearanceResolver.h) before the state is handed
// out, so front ends paint what they are given. Every text colour reads at 4.5 : 1 or better on
// `background` and `surface`, `onTint` on `tint` too; `border` and `tint` stand 3 : 1 from what
// they sit on where they carry meaning (a switch's track, a focused field).
struct Palette {
    Color background{};     // screens and section headers
    Color surface{};        // rows, cards, fields, alerts and sheets
    Color text{};           // body text
    Color secondaryText{};  // captions and secondary lines
    Color placeholder{};    // a field's placeholder
    Color tint{};           // bars, prominent buttons and switches: a fill, with `onTint` over it
    Color tintText{};       // links, plain buttons and chosen marks drawn in the tint on the surfaces
    Color onTint{};         // titles and items on the tint, the menu and pictures
    Color border{};         // control borders and a switch's track when off
    Color separator{};      // lines between rows
    Color highlight{};      // a touched row
    Color menuBackground{};
    Color destructive{};       // destructive actions' titles
    Color plate{};             // under pictures that bring a light ground of their own (logos, barcodes)
    Color ink{};               // a barcode's bars on the plate
    Color scrim{};             // dimming behind the HUD, alerts and over pictures
    Color noticeBackground{};  // the window's notice bar
    Color noticeText{};

    friend bool operator==(const Palette&, const Palette&) = default;
};

Palette ost_lightPalette();
Palette ost_darkPalette();
Palette ost_palette(ColorScheme scheme);

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white), as WCAG 2 defines it.
double ost_contrastRatio(Color first, Color second);

}  // namespace ost
