#pragma once

#include <string_view>

namespace ost {

// Header view: a plain spacer between sections, its container in ost_systemBackgroundColor.
struct OSTSeparatorHeaderCell {
    static constexpr std::string_view kName = "OSTSeparatorHeaderCell";
};

}  // namespace ost
