#pragma once

#include <cstdint>

namespace ost {

// An opaque colour as its three components out of 255; what the front ends paint with.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

// The app's palette.
inline Color ost_systemBlueColor() {
    return {64, 123, 174};
}  // bars, primary buttons, tints
inline Color ost_systemBackgroundColor() {
    return {245, 246, 245};
}  // screen and header backgrounds
inline Color ost_systemTextColor() {
    return {57, 60, 61};
}  // body text
inline Color ost_systemPlaceholderTextColor() {
    return {214, 215, 214};
}
inline Color ost_systemBorderColor() {
    return {214, 215, 214};
}
inline Color ost_tableCellSeparatorColor() {
    return {214, 215, 214};
}
inline Color ost_menuBackgroundColor() {
    return {41, 41, 41};
}
inline Color ost_whiteColor() {
    return {255, 255, 255};
}
inline Color ost_blackColor() {
    return {0, 0, 0};
}

}  // namespace ost
