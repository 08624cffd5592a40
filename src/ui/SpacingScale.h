#pragma once

// The screens' spacing scale, in points. Every gap a screen asks for (Stack::spacing, a table's
// top gap) is one of these steps, so that screens space alike: lines of one block sit a step of 4
// apart, a heading 8 above its text, groups and controls 16 apart, a screen's sections 24.
namespace ost::spacing {

inline constexpr double kLine = 4;
inline constexpr double kHeading = 8;
inline constexpr double kGroup = 16;
inline constexpr double kSection = 24;

// Not a step between things but a screen's edge: texts and controls across a column, and the texts of
// table rows, keep this much from the screen's sides.
inline constexpr double kEdge = 15;

}  // namespace ost::spacing
