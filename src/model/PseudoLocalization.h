#pragma once

#include <string>
#include <string_view>

namespace ost {

// The pseudo-locale's form of a source text: ASCII letters replaced by accented look-alikes, about
// 40 % more characters, the whole in brackets: "Sign In" -> "[Šîĝñ Îñ ~~~]". Placeholders in braces
// ("{count}") and the braces of "{{" and "}}" stay as they are, so the text still formats.
std::string ost_pseudoLocalized(std::string_view source);

}  // namespace ost
