#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"

namespace ost {

// Row with one label (ost_systemTextColor, clear background, no highlight) and an optional arrow.
// The text "No Results" makes it the empty-list row: centred and deaf to touches.
struct OSTLabelAndSeparatorTableViewCell {
    static constexpr std::string_view kName = "OSTLabelAndSeparatorTableViewCell";
    static constexpr std::string_view kNoResultsText = ost_catalogued("No Results");

    std::string text{};
    bool displaysArrow = false;

    void configureWithText(std::string labelText, bool shouldDisplayArrow) {
        text = std::move(labelText);
        displaysArrow = shouldDisplayArrow;
    }

    bool isNoResultsRow() const { return text == ost_tr(kNoResultsText); }
    bool takesTouches() const { return !isNoResultsRow(); }
    bool centred() const { return isNoResultsRow(); }
};

}  // namespace ost
