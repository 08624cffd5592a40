#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {

// The fixed note under the total of the room charges.
struct OSTRoomChargesTableViewCell {
    static constexpr std::string_view kName = "OSTRoomChargesTableViewCell";

    // Looked up when the struct is built, which the screen does afresh for each cell.
    std::string chargesText{
        ost_tr("Charges posted today may take a few hours to appear. Your final folio is sent to you at "
               "check-out.")};

    // Sized to its text, which takes three lines in some languages.
    TableRow cell() const {
        TableRow row =
            CustomTableViewCell{std::string(kName),
                                {UiElement("chargesText", Label{.text = chargesText, .numberOfLines = 0})},
                                false};
        row.height = kAutomaticRowHeight;
        return row;
    }
};

}  // namespace ost
