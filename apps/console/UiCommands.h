#pragma once

#include <string>

#include "CommandResult.h"
#include "ui/UiEvent.h"

namespace ost::console {

class CommandTable;

// The guest's own actions: each command becomes one UiEvent for the window, and a refusal becomes
// a one-line error that says why.
class UiCommands {
  public:
    static void addTo(CommandTable& table);

    // Sends the event to the window; `what` names the action in an error ("tap signInButton").
    static CommandResult dispatch(const UiEvent& event, const std::string& what);
};

}  // namespace ost::console
