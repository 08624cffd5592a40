#pragma once

// The screens' spacing scale, in points. Every gap a screen asks for (Stack::spacing, a table's
// top gap) is one of these steps, so that screens space alike: lines of one block sit a step of 4
// apart, a heading 8 above its text, groups and controls 16 apart, a screen's sections 24.
namespace ost::spacing {

inline constexpr double kLine = 4;
inline constexpr double kHeading = 8;
inline constexpr double kGroup = 16;
inline constexpr double kSection = 24;

}  // namespace ost::spacing
