/*
 * Turns a piece of HTML text into the plain text a reader would see, and tells whether a page
 * carries a title tag. References are decoded first and white space is collapsed afterwards, so
 * blanks written as references are collapsed too. Nothing here throws on malformed references;
 * they stay in the text as written.
 */
#include "HtmlText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace ost::console::HtmlText {

namespace {

std::string lowercased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Writes one code point as one to four UTF-8 bytes: 0xE9 becomes C3 A9. Zero, surrogates and
// values past 0x10FFFF have no usable character and become U+FFFD.
void appendUtf8(std::string& out, unsigned long code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out += "\xEF\xBF\xBD";  // the replacement character
    } else if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the references a title is likely to hold; others stay as written.
std::string decodedReferences(std::string_view text) {
    static const std::map<std::string, std::string, std::less<>> named{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        // An ampersand with no semicolon within ten characters is plain text. The limit also
        // leaves at most eight digits for a number, so the std::stoul below cannot overflow.
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        std::string_view name = text.substr(i + 1, end - i - 1);
        if (auto found = named.find(name); found != named.end()) {
            out += found->second;
        } else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string digits(name.substr(hex ? 2 : 1));
            bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
            });
            if (!valid) {
                // Only the ampersand is written here; the loop then copies the rest of the
                // reference character by character.
                out += text[i];
                continue;
            }
            appendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
        } else {
            out += text[i];
            continue;
        }
        // Jumps to the semicolon, which the loop's increment then passes.
        i = end;
    }
    return out;
}

std::string collapsedWhiteSpace(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            // A blank is only remembered, and written once another character follows, so leading
            // and trailing ones vanish.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out += ' ';
            pendingSpace = false;
        }
        out += c;
    }
    return out;
}

}  // namespace

bool hasTitle(std::string_view html) {
    // Searched without the closing bracket, so a title tag with attributes is found.
    return lowercased(html).find("<title") != std::string::npos;
}

std::string textContent(std::string_view text) {
    return collapsedWhiteSpace(decodedReferences(text));
}

}  // namespace ost::console::HtmlText
