#pragma once

#include <string>

#include "ui/UiState.h"

namespace ost::console {

// The pages on the screen in front (rich text with a title or links), as a reader sees them: their
// text line by line, then each link as the command that follows it ("link webView filename:taxi"),
// with its caption. Empty when the screen in front shows no such page.
std::string renderPagesText(const UiState& state);

}  // namespace ost::console
