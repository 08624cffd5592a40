#pragma once

#include <string>
#include <string_view>

#include "OSTImageAdditions.h"

namespace ost {

// Row with a left and a right label (ost_systemTextColor) and an optional "SmallArrow-Right" indicator.
struct OSTTwoLabelAndSeparatorTableViewCell {
    static constexpr std::string_view kName = "OSTTwoLabelAndSeparatorTableViewCell";
    static constexpr double kEdgeSpace = 15;

    std::string leftText{};
    std::string rightText{};
    bool displaysIndicator = false;

    // Every configuration sets the indicator afresh, so a reused row never keeps an earlier arrow.
    void configureWithLeftText(std::string left, std::string right, bool shouldDisplayArrow) {
        leftText = std::move(left);
        rightText = std::move(right);
        displaysIndicator = shouldDisplayArrow;
    }

    std::string_view indicatorImageName() const { return displaysIndicator ? kSmallArrowRightImage : ""; }
    double indicatorWidth() const { return displaysIndicator ? kSmallArrowRightImageWidth : 0; }
    double indicatorTrailingSpace() const { return displaysIndicator ? kEdgeSpace : 0; }
    // Distance from the right edge to the end of the right text (the label keeps 15 points to the
    // indicator, or to the edge when there is none).
    double rightTextTrailingSpace() const { return indicatorTrailingSpace() + indicatorWidth() + kEdgeSpace; }
};

}  // namespace ost
