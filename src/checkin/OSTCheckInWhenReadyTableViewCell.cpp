/*
 * Builds a fixed row, a heading above a wrapping text. It keeps no state and needs no configuring;
 * cell() passes both catalogued strings through ost_tr each time it is called.
 */
#include "OSTCheckInWhenReadyTableViewCell.h"

#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

CustomTableViewCell OSTCheckInWhenReadyTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(Stack{
            .children =
                {
                    UiElement(Label{.text = ost_tr(kHeading), .font = Font{"HelveticaNeue-Medium", 16}}),
                    UiElement(Label{.text = ost_tr(kText), .numberOfLines = 0}),
                },
            .spacing = spacing::kHeading})},
    };
}

}  // namespace ost
