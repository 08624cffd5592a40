#pragma once

#include <string>
#include <string_view>

namespace ost {

// Percent-escapes (as UTF-8 bytes) everything but the unreserved characters A-Z a-z 0-9 - . _ ~, so
// an outside value stays one path segment or one query value.
std::string percentEscaped(std::string_view text);

}  // namespace ost
