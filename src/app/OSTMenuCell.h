#pragma once

#include <string>
#include <string_view>

#include "ui/Color.h"
#include "ui/CustomTableViewCell.h"
#include "ui/UiElement.h"

namespace ost {

// A row of the side menu: the option's title in white over the menu background.
struct OSTMenuCell {
    static constexpr std::string_view kName = "OSTMenuCell";

    std::string optionLabel{};

    void configureWithOptionText(std::string text) { optionLabel = std::move(text); }

    CustomTableViewCell cell() const {
        return CustomTableViewCell{
            std::string(kName),
            {UiElement("optionLabel", Label{.text = optionLabel, .color = ost_whiteColor()})}};
    }
};

}  // namespace ost
