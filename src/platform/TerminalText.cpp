#include "TerminalText.h"

#include <fmt/format.h>

namespace ost {

namespace {

bool isControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

// U+0080 to U+009F are encoded as C2 80 to C2 9F.
bool isC1At(std::string_view text, std::size_t i) {
    // The size is checked before the second byte is read, so a C2 that ends the text is no match
    // and is copied as it is.
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

// The bidirectional embeddings and overrides, U+202A to U+202E (E2 80 AA to E2 80 AE), and isolates,
// U+2066 to U+2069 (E2 81 A6 to E2 81 A9): the code point, or 0 for anything else.
unsigned bidiControlAt(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xe2) {
        return 0;
    }
    auto second = static_cast<unsigned char>(text[i + 1]);
    auto third = static_cast<unsigned char>(text[i + 2]);
    if (second == 0x80 && third >= 0xaa && third <= 0xae) {
        return 0x2000u + (third - 0x80u);
    }
    if (second == 0x81 && third >= 0xa6 && third <= 0xa9) {
        return 0x2040u + (third - 0x80u);
    }
    return 0;
}

}  // namespace

std::string ost_escapedControlByte(char byte) {
    auto value = static_cast<unsigned char>(byte);
    return isControlByte(value) ? fmt::format("\\x{:02x}", value) : std::string(1, byte);
}

std::string ost_terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\t') {
            out += c;
        } else if (isC1At(text, i)) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else if (unsigned bidi = bidiControlAt(text, i)) {
            out += fmt::format("\\u{:04x}", bidi);
            i += 2;
        } else {
            out += ost_escapedControlByte(c);
        }
    }
    return out;
}

}  // namespace ost
