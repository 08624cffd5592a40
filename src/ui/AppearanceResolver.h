#pragma once

#include "ButtonStyle.h"
#include "UiAppearance.h"
#include "UiState.h"

namespace ost {

// Puts a state into its appearance (state.appearance), once, as the window hands it out:
// - the palette colours the screens name (Color.h) become their part of the palette in force: a
//   text in ost_systemTextColor is drawn in `text`, a fill in white in `surface`, the blue as a text
//   in `tintText` and as a fill in `tint`, and so on; colours outside the palette stay as they are;
// - what sits on a translucent white band over a picture keeps the light palette, since the band
//   stays light whatever the appearance;
// - a brand logo (a picture with a light ground of its own) gets a plate under it in the dark;
// - every font size and every fixed row and header height grows with the text scale.
void ost_applyAppearance(UiState& state);

// A button style's paint in the appearance: its colours from the palette, its font scaled.
ButtonAppearance ost_buttonAppearance(ButtonStyle style, const UiAppearance& appearance);

}  // namespace ost
