#pragma once

#include <string>
#include <string_view>

namespace ost::OSTHtmlDocumentTitle {

// What a browser gives as document.title: the first <title> element's text with its character
// references decoded and runs of white space collapsed to one space, trimmed; empty without one.
std::string documentTitle(std::string_view html);
// Text between tags as a browser shows it: references decoded, white space collapsed and trimmed.
std::string textContent(std::string_view text);

}  // namespace ost::OSTHtmlDocumentTitle
