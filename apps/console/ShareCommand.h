#pragma once

#include "CommandTable.h"

namespace ost::console {

// "share": the current stay as the guest would send it, its text and its JSON-LD, with its .ics and
// .jsonld files saved to the downloads folder and named.
void addShareCommand(CommandTable& table);

}  // namespace ost::console
