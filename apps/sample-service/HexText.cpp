/*
 * Converts bytes to hexadecimal text and back without keeping any state. Decoding and checking
 * both rest on digitValue, so they accept the same characters, upper case included, while encoding
 * writes lower case.
 */
#include "HexText.h"

namespace ost::sample {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string HexText::encode(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The high half goes first: byte 0x3f becomes "3f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

std::optional<std::vector<unsigned char>> HexText::decode(std::string_view text) {
    // With this check passed, digitValue cannot return -1 below and i + 1 stays inside the text.
    // Empty text passes and gives an empty vector, not nullopt.
    if (text.size() % 2 != 0 || !isHex(text)) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(digitValue(text[i]) * 16 + digitValue(text[i + 1])));
    }
    return bytes;
}

bool HexText::isHex(std::string_view text) {
    for (char c : text) {
        if (digitValue(c) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace ost::sample
