/*
 * Builds one row that takes no touches: a fixed localized heading, a picture and a subheader,
 * stacked in that order. Only the subheader varies, so the owner sets it with setSubheaderText
 * before it calls cell().
 */
#include "OSTValetServiceHeaderImageSubheaderTableViewCell.h"

#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

// The returned row holds its own copies of the texts, so this object can be a short-lived builder;
// a subheader set later does not reach a row already returned.
CustomTableViewCell OSTValetServiceHeaderImageSubheaderTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(
            Stack{.children =
                      {
                          UiElement("headerLabel", Label{.text = ost_tr(kHeaderText),
                                                         .font = Font{"HelveticaNeue-Medium", 18},
                                                         .alignment = TextAlignment::centre}),
                          UiElement(Image{std::string(kImageName)}),
                          UiElement("subheaderLabel", Label{.text = subheaderText_,
                                                            .alignment = TextAlignment::centre,
                                                            .numberOfLines = 0}),
                      },
                  .spacing = spacing::kHeading})},
        .takesTouches = false,
    };
}

}  // namespace ost
