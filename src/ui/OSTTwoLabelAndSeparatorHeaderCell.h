#pragma once

#include <string>
#include <string_view>

#include "OSTImageAdditions.h"

namespace ost {

// Header view with a left and a right label and an optional separator line under them.
struct OSTTwoLabelAndSeparatorHeaderCell {
    static constexpr std::string_view kName = "OSTTwoLabelAndSeparatorHeaderCell";
    static constexpr double kEdgeSpace = 15;

    std::string leftText{};
    std::string rightText{};
    bool addsRightPadding = false;
    bool separatorVisible = false;
    // A total: drawn as the strongest line of its table.
    bool emphasized = false;

    void configureWithLeftLabelText(std::string left, std::string right, bool addRightPadding,
                                    bool separatorViewVisible) {
        leftText = std::move(left);
        rightText = std::move(right);
        addsRightPadding = addRightPadding;
        separatorVisible = separatorViewVisible;
    }

    // Distance from the right edge to the end of the right text. With padding it leaves room for a
    // row arrow, so the text lines up with the right texts of rows that show one.
    double rightTextTrailingSpace() const {
        return addsRightPadding ? kEdgeSpace + kSmallArrowRightImageWidth + kEdgeSpace : kEdgeSpace;
    }
};

}  // namespace ost
