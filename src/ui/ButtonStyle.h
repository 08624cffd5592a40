#pragma once

#include <optional>
#include <string_view>

#include "Color.h"
#include "Font.h"

namespace ost {

// The app's two button looks, plus the platform's plain button.
enum class ButtonStyle {
    plain,                       // the front end's default button: tinted title, no frame
    blueFontAndWhiteBackground,  // ost_styleBlueFontAndWhiteBackground
    whiteFontAndBlueBackground,  // ost_styleWhiteFontAndBlueBackground
};

constexpr std::string_view buttonStyleName(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::plain:
            return "plain";
        case ButtonStyle::blueFontAndWhiteBackground:
            return "blue-on-white";
        case ButtonStyle::whiteFontAndBlueBackground:
            return "white-on-blue";
    }
    return "plain";
}

// What a button style means in paint: front ends read this instead of hard-coding the looks.
struct ButtonAppearance {
    std::optional<Color> titleColor{};       // none: the front end's tint
    std::optional<Color> backgroundColor{};  // none: transparent
    std::optional<Font> titleFont{};         // none: the front end's default
    bool systemBorder = false;               // 1 point in ost_systemBorderColor
    bool systemCornerRadius = false;         // radius 5, content clipped
};

inline ButtonAppearance ost_buttonAppearance(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::blueFontAndWhiteBackground:
            return {ost_systemBlueColor(), ost_whiteColor(), ost_buttonTitleFont(), true, true};
        case ButtonStyle::whiteFontAndBlueBackground:
            return {ost_whiteColor(), ost_systemBlueColor(), ost_buttonTitleFont(), true, true};
        case ButtonStyle::plain:
            break;
    }
    return {};
}

}  // namespace ost
