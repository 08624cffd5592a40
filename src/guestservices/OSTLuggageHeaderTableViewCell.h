#pragma once

#include <string>
#include <string_view>

#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {

// The first row of the luggage screen: when someone will come for the luggage.
struct OSTLuggageHeaderTableViewCell {
    static constexpr std::string_view kName = "OSTLuggageHeaderTableViewCell";

    std::string message{};

    void setMessage(std::string text) { message = std::move(text); }

    TableRow cell() const {
        return CustomTableViewCell{
            std::string(kName),
            {UiElement("messageLabel",
                       Label{.text = message, .alignment = TextAlignment::centre, .numberOfLines = 0})},
            false};
    }
};

}  // namespace ost
