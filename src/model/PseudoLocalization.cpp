/*
 * Builds the pseudo-locale text in one pass over the source, accenting ASCII letters and copying
 * placeholders whole, while counting characters to size the padding added at the end. An empty
 * source gives "[]".
 */
#include "PseudoLocalization.h"

#include <array>

namespace ost {

namespace {

// Accented look-alikes of A-Z and a-z, UTF-8.
constexpr std::array<std::string_view, 26> upper{"Å", "Ɓ", "Ç", "Ð", "É", "Ƒ", "Ĝ", "Ĥ", "Î",
                                                 "Ĵ", "Ķ", "Ļ", "Ṁ", "Ñ", "Ö", "Þ", "Ǫ", "Ŕ",
                                                 "Š", "Ţ", "Û", "Ṽ", "Ŵ", "Ẋ", "Ý", "Ž"};
constexpr std::array<std::string_view, 26> lower{"å", "ƀ", "ç", "ð", "é", "ƒ", "ĝ", "ĥ", "î",
                                                 "ĵ", "ķ", "ļ", "ṁ", "ñ", "ö", "þ", "ǫ", "ŕ",
                                                 "š", "ţ", "û", "ṽ", "ŵ", "ẋ", "ý", "ž"};

constexpr int growthPercent = 40;

}  // namespace

std::string ost_pseudoLocalized(std::string_view source) {
    std::string result = "[";
    size_t characters = 0;
    for (size_t at = 0; at < source.size(); ++at) {
        char c = source[at];
        // Tested before the single brace, or "{{" would be taken for the start of a placeholder.
        if (source.substr(at).starts_with("{{") || source.substr(at).starts_with("}}")) {
            result += source.substr(at, 2);
            ++at;
            ++characters;
            continue;
        }
        if (c == '{') {
            // A brace that is never closed falls through and is copied like other characters.
            size_t close = source.find('}', at);
            if (close != std::string_view::npos) {
                result += source.substr(at, close - at + 1);
                // The loop's own step then moves past the closing brace.
                at = close;
                characters += 2;  // the value it stands for is at least a couple of characters
                continue;
            }
        }
        if (c >= 'A' && c <= 'Z') {
            result += upper[static_cast<size_t>(c - 'A')];
        } else if (c >= 'a' && c <= 'z') {
            result += lower[static_cast<size_t>(c - 'a')];
        } else {
            result += c;
        }
        // Count characters, not bytes: a UTF-8 continuation byte is part of the one before.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    // Adding 99 rounds up: 10 characters give 499 / 100 = 4, written as a space and three tildes.
    // A padding of 1 still gets a tilde after its space.
    size_t padding = (characters * growthPercent + 99) / 100;
    if (padding > 0) {
        result += ' ';
        result.append(padding > 1 ? padding - 1 : 1, '~');
    }
    result += ']';
    return result;
}

}  // namespace ost
