#include "OSTCheckedInTableViewCell.h"

#include <fmt/format.h>

#include "model/OSTLocalization.h"
#include "ui/UiElement.h"

namespace ost {

void OSTCheckedInTableViewCell::configureWithRoomNumber(const std::string& roomNumber) {
    // A stay listed in house may still wait for its room: no number, nothing ready yet.
    if (roomNumber.find_first_not_of(" \t") == std::string::npos) {
        // Reached for "" as well as for a number of only spaces and tabs; "412" goes on to give
        // "Room #412 is ready."
        roomReadyText_ = ost_tr(kRoomBeingPreparedText);
        return;
    }
    roomReadyText_ = ost_tr("Room #{number} is ready.", fmt::arg("number", roomNumber));
}

CustomTableViewCell OSTCheckedInTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content =
            {
                // Both wrap: the sentence of a room being prepared takes two lines, and some
                // languages' welcome does too.
                UiElement(Label{.text = ost_tr(kHeading),
                                .font = Font{"HelveticaNeue-Light", 24},
                                .alignment = TextAlignment::centre,
                                .numberOfLines = 0}),
                UiElement(kRoomReadyLabelId, Label{.text = roomReadyText_,
                                                   .font = Font{"HelveticaNeue-Medium", 18},
                                                   .alignment = TextAlignment::centre,
                                                   .numberOfLines = 0}),
            },
    };
}

}  // namespace ost
