// Feeds arbitrary bytes to the formatted-text sanitizer, as a description or page from the service,
// and checks what comes out on every input: sanitized again it is unchanged; every element in it is
// one the allow-list names; no attribute value holds '<'; no picture or sheet comes from an address
// with a scheme (nothing remote, no file:). Any failure aborts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/HtmlSanitizer.h"

namespace {

[[noreturn]] void fail() {
    std::abort();
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// One tag the sanitizer wrote, `tag` from just past its '<' to just before its '>'.
void checkTag(std::string_view tag) {
    if (tag == "!DOCTYPE html") {
        return;
    }
    if (!tag.empty() && tag.front() == '/') {
        tag.remove_prefix(1);
    }
    std::size_t at = 0;
    while (at < tag.size() && isNameChar(tag[at])) {
        ++at;
    }
    if (!ost::HtmlSanitizer::writesElement(tag.substr(0, at))) {
        fail();
    }
    // The rest is ` name="value"` again and again.
    while (at < tag.size()) {
        if (tag[at] != ' ') {
            fail();
        }
        std::size_t equals = tag.find("=\"", at);
        if (equals == std::string_view::npos) {
            fail();
        }
        std::string_view name = tag.substr(at + 1, equals - at - 1);
        std::size_t close = tag.find('"', equals + 2);
        if (close == std::string_view::npos) {
            fail();
        }
        std::string_view value = tag.substr(equals + 2, close - equals - 2);
        if (value.find('<') != std::string_view::npos || value.find('>') != std::string_view::npos) {
            fail();
        }
        if (name == "src" && (value.find(':') != std::string_view::npos || value.starts_with("/"))) {
            fail();
        }
        at = close + 1;
    }
}

void checkMarkup(std::string_view out) {
    std::size_t at = 0;
    while ((at = out.find('<', at)) != std::string_view::npos) {
        std::size_t end = out.find('>', at);
        if (end == std::string_view::npos) {
            fail();
        }
        std::string_view tag = out.substr(at + 1, end - at - 1);
        checkTag(tag);
        at = end + 1;
        if (tag == "style") {
            // The app's own sheet: it holds no '<', so its end tag is the next one.
            at = out.find("</style>", at);
            if (at == std::string_view::npos) {
                fail();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    // The app's own sheets lie beside the pages, so a link to one is written in as a style element.
    const ost::HtmlSanitizer::Folders folders{OSTREL_FUZZ_RESOURCES_DIR "/css", OSTREL_FUZZ_RESOURCES_DIR};
    std::string out = ost::HtmlSanitizer::sanitized(html, folders);
    if (html.size() > ost::HtmlSanitizer::longestMarkup) {
        return 0;  // shown as its characters
    }
    checkMarkup(out);
    // A sheet comes in as a style element, which the sanitizer does not take from a page; and text
    // that grew past the bound by its escapes is shown as characters the second time.
    if (out.find("<style>") == std::string::npos && out.size() <= ost::HtmlSanitizer::longestMarkup &&
        ost::HtmlSanitizer::sanitized(out, folders) != out) {
        fail();
    }
    return 0;
}
