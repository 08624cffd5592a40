#pragma once

#include <string>
#include <string_view>

namespace ost {

// Row with a label and an indicator image; the screen marks the chosen row by highlighting it.
struct OSTSelectableLabelAndSeparatorTableViewCell {
    static constexpr std::string_view kName = "OSTSelectableLabelAndSeparatorTableViewCell";

    std::string text{};
    bool indicatorHighlighted = false;
};

}  // namespace ost
