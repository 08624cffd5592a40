#pragma once

#include <string>
#include <string_view>

namespace ost {

// Text on its way to a terminal. Control characters (C0 but the line break and the tab, DEL, and the
// C1 range U+0080 to U+009F) come out as escapes such as "\x1b" or "\u009b", so text from an answer
// cannot move the cursor, retitle the window, clear the screen or cut a line short with a NUL. So do
// the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069), which
// would reorder what follows them on the line: "\u202e". Right-to-left letters (Arabic, Hebrew)
// keep their own direction and print as themselves.
std::string ost_terminalText(std::string_view text);

// The same for one control character (C0 or DEL): "\x1b". Other bytes come back as they are.
std::string ost_escapedControlByte(char byte);

}  // namespace ost
