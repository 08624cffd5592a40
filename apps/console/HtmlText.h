#pragma once

#include <string>
#include <string_view>

namespace ost::console::HtmlText {

// Text between tags as a browser shows it: character references decoded, runs of white space
// collapsed to one space, trimmed.
std::string textContent(std::string_view text);
// Whether the page has a <title> element.
bool hasTitle(std::string_view html);

}  // namespace ost::console::HtmlText
