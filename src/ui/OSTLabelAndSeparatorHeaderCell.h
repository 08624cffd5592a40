#pragma once

#include <string>
#include <string_view>

namespace ost {

// Header view with one label (ost_systemTextColor) on ost_systemBackgroundColor.
struct OSTLabelAndSeparatorHeaderCell {
    static constexpr std::string_view kName = "OSTLabelAndSeparatorHeaderCell";

    std::string text{};

    void configureWithText(std::string labelText) { text = std::move(labelText); }
};

}  // namespace ost
