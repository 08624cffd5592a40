#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ost::sample {

// Lower-case hexadecimal text of bytes, and back; used for salts, hashes and session identifiers.
class HexText {
  public:
    static std::string encode(const unsigned char* bytes, std::size_t count);
    static std::optional<std::vector<unsigned char>> decode(std::string_view text);
    static bool isHex(std::string_view text);
};

}  // namespace ost::sample
