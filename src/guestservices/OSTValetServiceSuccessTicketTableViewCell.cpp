/*
 * Builds the ticket row of the success screen: a picture, the ticket number in large type and a
 * caption, stacked in that order. configureWithTicketNumber has to run before cell(), or the
 * number label is blank.
 */
#include "OSTValetServiceSuccessTicketTableViewCell.h"

#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

// The number is copied into the label exactly as given, with no check or formatting, and the row
// keeps that copy after this object is gone.
CustomTableViewCell OSTValetServiceSuccessTicketTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(
            Stack{.children =
                      {
                          UiElement("ticketImageView", Image{"Ticket-NoDots"}),
                          UiElement("ticketNumberLabel", Label{.text = ticketNumber_,
                                                               .font = Font{"HelveticaNeue-Medium", 28},
                                                               .alignment = TextAlignment::centre}),
                          UiElement("headerLabel",
                                    Label{.text = ost_tr(kHeaderText), .alignment = TextAlignment::centre}),
                      },
                  .spacing = spacing::kHeading})},
        .takesTouches = false,
    };
}

}  // namespace ost
