#pragma once

#include <string>

#include "ui/UiState.h"

namespace ost::console {

// What the guest sees, one line per thing and nothing about the look: the screen and its title and
// bar buttons, then in screen order the texts, fields with their values (secure ones masked), buttons
// and links with their ids, table rows as [S.R] with their texts, tiles, pickers and the like; then
// open alerts and sheets with numbered actions, the progress indicator and the addresses handed to
// the operating system. The full view (renderUiStateText) keeps colours, fonts and sizes.
class CompactView {
  public:
    static std::string render(const UiState& state);
};

}  // namespace ost::console
