#pragma once

#include <string>
#include <string_view>

#include "OSTImageAdditions.h"

namespace ost {

// Row with a title and a subtitle (ost_systemTextColor) and an optional "SmallArrow-Right".
struct OSTTitleAndSubtitleTableViewCell {
    static constexpr std::string_view kName = "OSTTitleAndSubtitleTableViewCell";

    std::string title{};
    std::string subtitle{};
    bool displaysArrow = false;

    void configureWithTitle(std::string titleText, std::string subtitleText, bool shouldDisplayArrow) {
        title = std::move(titleText);
        subtitle = std::move(subtitleText);
        displaysArrow = shouldDisplayArrow;
    }

    std::string_view arrowImageName() const { return displaysArrow ? kSmallArrowRightImage : ""; }
};

}  // namespace ost
