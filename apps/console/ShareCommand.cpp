#include "ShareCommand.h"

#include <fmt/format.h>

#include "core/OSTAppStateManager.h"
#include "export/OSTStayExportAction.h"

namespace ost::console {

void addShareCommand(CommandTable& table) {
    table.add("share", "", "print the current stay as text and JSON-LD and save its .ics and .jsonld files",
              [&table](const CommandLine& command) {
                  if (!command.arguments.empty()) {
                      return CommandResult::failure(table.usageError("share"));
                  }
                  const auto& state = OSTAppStateManager::shared();
                  if (!state.currentReservation() || !state.currentProperty()) {
                      return CommandResult::failure("no stay to share: open My Stay first");
                  }
                  auto shared = OSTStayExportAction::exportForSharing(*state.currentReservation(),
                                                                      *state.currentProperty());
                  if (!shared) {
                      return CommandResult::failure("the stay has no arrival or departure day to share");
                  }
                  std::string output = shared->text + "\n" + shared->jsonLd;
                  for (const auto& file : {shared->calendarFile, shared->jsonLdFile}) {
                      output += file ? fmt::format("saved {}\n", file->string())
                                     : "error: a file could not be saved\n";
                  }
                  return CommandResult::text(output);
              });
}

}  // namespace ost::console
