#pragma once

#include <string>
#include <string_view>

#include "UiElement.h"
#include "UiState.h"

namespace ost {

// A plain-text picture of what is visible: one element per line, indented by depth, ids in brackets,
// table rows as [section.row], alerts with numbered actions. Stable for equal states, so the console
// prints it and golden files compare it.
std::string renderUiStateText(const UiState& state);
std::string renderElementText(const UiElement& element, int indent = 0);
// The appearance in two lines: the colour scheme and text scale, and where each comes from
// ("appearance dark (system), text 150 % (chosen)"), then the palette's colours by name.
std::string renderAppearanceText(const UiAppearance& appearance);
// Text in double quotes with quotes, backslashes, line breaks and tabs escaped, as both views print it.
std::string quotedStateText(std::string_view text);

}  // namespace ost
