#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"

namespace ost {

// Row holding a framed text view (control id "specialInstructionsTextView", done return key, text
// 10 points inside each edge) that the screen reads and edits.
struct OSTSpecialInstructionsTableViewCell {
    static constexpr std::string_view kName = "OSTSpecialInstructionsTableViewCell";
    static constexpr std::string_view kTextViewId = "specialInstructionsTextView";
    // What a screen reader calls the text view: the cell shows no caption of its own.
    static constexpr std::string_view kSpokenName = ost_catalogued("Special Instructions");

    std::string text{};
};

}  // namespace ost
