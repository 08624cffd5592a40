#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ButtonStyle.h"

namespace ost {

// Row holding one button (control id "button"), blue title on white unless the screen restyles it;
// the row itself shows no highlight when touched.
struct OSTSingleButtonTableViewCell {
    static constexpr std::string_view kName = "OSTSingleButtonTableViewCell";
    static constexpr std::string_view kButtonId = "button";

    std::string title{};
    ButtonStyle buttonStyle = ButtonStyle::blueFontAndWhiteBackground;
    std::function<void()> onTapped{};

    void configureWithTitle(std::string buttonTitle, std::function<void()> tapped) {
        title = std::move(buttonTitle);
        onTapped = std::move(tapped);
    }
};

}  // namespace ost
