/*
 * Builds the escaped text one byte at a time: unreserved bytes are copied, and others become a
 * percent sign and two upper-case hexadecimal digits.
 */
#include "PercentEscaping.h"

namespace ost {

std::string percentEscaped(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside
        // kHexDigits; as unsigned, 0xC3 gives "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHexDigits[c >> 4];
            escaped += kHexDigits[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace ost
