#pragma once

#include "UiElement.h"

namespace ost {

// Settles the gaps, paddings and edges a screen's body leaves open, from the spacing scale, so that
// front ends draw them as given and add none of their own (UiElement.h says which field holds what):
// - texts and controls running across a column keep a screen edge at their sides, those in a row
//   none; a grid keeps a group's step at its sides;
// - a row's children keep at least a heading's step between them;
// - a body column keeps a heading's step over an opening text and a screen edge under a closing
//   button.
// Run once on a screen's whole body, placeholders filled, since what is across a column depends on
// what holds it. Settling a settled body changes nothing.
void ost_settleSpacing(UiElement& body);

}  // namespace ost
