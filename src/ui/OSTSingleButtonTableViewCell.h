#pragma once

#include <string>
#include <string_view>

#include "ButtonStyle.h"

namespace ost {

// Row holding one button (control id "button"), blue title on white unless the screen restyles it;
// the row itself shows no highlight when touched. What a tap does is kept beside the row, not in it:
// the screen sets it on its table where it builds the row (TableView::onTapped), or answers the tap
// in its tap() hook by the row the event names.
struct OSTSingleButtonTableViewCell {
    static constexpr std::string_view kName = "OSTSingleButtonTableViewCell";
    static constexpr std::string_view kButtonId = "button";

    std::string title{};
    ButtonStyle buttonStyle = ButtonStyle::blueFontAndWhiteBackground;

    void configureWithTitle(std::string buttonTitle) { title = std::move(buttonTitle); }
};

}  // namespace ost
