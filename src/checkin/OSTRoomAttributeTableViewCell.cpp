/*
 * Joins the names of a room's attributes into one text and shows it under a heading. cell() only
 * reads the stored text, so the attributes have to be configured before it.
 */
#include "OSTRoomAttributeTableViewCell.h"

#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

void OSTRoomAttributeTableViewCell::configureWithAttributes(const std::vector<OSTRoomAttribute>& attributes) {
    attributesText_.clear();
    for (const auto& attribute : attributes) {
        // The separator goes before a name once there is text: "Balcony" and "Sea view" become
        // "Balcony, Sea view", with no comma at either end.
        if (!attributesText_.empty()) {
            attributesText_ += ", ";
        }
        attributesText_ += attribute.name.value_or("");
    }
}

CustomTableViewCell OSTRoomAttributeTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(Stack{
            .children =
                {
                    UiElement(Label{.text = ost_tr(kHeading), .font = Font{"HelveticaNeue-Medium", 16}}),
                    UiElement(kAttributesLabelId, Label{.text = attributesText_, .numberOfLines = 0}),
                },
            .spacing = spacing::kHeading})},
    };
}

}  // namespace ost
