#include "OSTCheckInWhenReadyTableViewCell.h"

#include "ui/UiElement.h"

namespace ost {

CustomTableViewCell OSTCheckInWhenReadyTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content =
            {
                UiElement(Label{.text = kHeading, .font = Font{"HelveticaNeue-Medium", 16}}),
                UiElement(Label{.text = kText, .numberOfLines = 0}),
            },
    };
}

}  // namespace ost
