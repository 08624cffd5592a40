#pragma once

#include "LayoutRules.h"
#include "UiElement.h"

namespace ost {

// Settles how wide a screen's elements are drawn in a window of `size`, so that front ends draw the
// widths as given and decide none of their own (UiElement.h says which field holds what):
// - in a row, texts, fields and other widening elements share what the row's fixed children
//   (buttons, pictures, switches) leave; when the row has spacers (empty panels), the spacers share
//   it and the texts keep their own width, no wider than the row;
// - a grid gets as many columns as its tiles fit and tiles no larger than a tile may be, and is
//   drawn no wider than its tiles need, centred;
// - on a window wider than a readable column, what the body shows in its column (texts, fields,
//   tables, pages, panels) is drawn at most a readable column wide, centred; backdrops, maps and
//   grids keep the window's width.
// Run once on a screen's whole body, placeholders filled. Settling a settled body changes nothing.
void ost_settleWidths(UiElement& body, ViewportSize size);

}  // namespace ost
