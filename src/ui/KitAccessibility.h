#pragma once

#include "UiElement.h"

namespace ost {

// Names every element of a screen's body for screen readers (UiElement::accessibilityName), so that
// front ends speak what the core says instead of making names of their own: a text or a button by its
// words, a field by its placeholder, a control without words by its caption (SpokenCaption.h), a
// barcode and a map by what they show; the control's id only when nothing else names it. Run once on
// a screen's whole body, placeholders filled.
void ost_nameForAccessibility(UiElement& body);

}  // namespace ost
