/*
 * Builds the row with the ticket number field and two buttons, and turns taps on those buttons
 * into delegate calls. The screen hands in the number and the editing flag through
 * configureWithTicketNumber; the row's content, the main button's title and its action then all go
 * by the one test in showsTextField. A tap changes nothing in this object: the new state arrives
 * with the next configuration.
 */
#include "OSTValetServiceInputAndButtonsTableViewCell.h"

#include "OSTValetServiceCellDelegate.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

void OSTValetServiceInputAndButtonsTableViewCell::configureWithTicketNumber(
    std::optional<std::string> ticketNumber, bool editing) {
    ticketNumber_ = std::move(ticketNumber);
    editingTicketNumber_ = editing;
}

// An empty number counts as none. With "123" and editing false the field is hidden; with "123" and
// editing true, or without a number whatever the flag says, it shows.
bool OSTValetServiceInputAndButtonsTableViewCell::showsTextField() const {
    return editingTicketNumber_ || !ticketNumber_ || ticketNumber_->empty();
}

std::string OSTValetServiceInputAndButtonsTableViewCell::topButtonTitle() const {
    return showsTextField() ? ost_tr("Save") : ost_tr("Request My Car");
}

CustomTableViewCell OSTValetServiceInputAndButtonsTableViewCell::cell() const {
    std::vector<UiElement> content;
    if (showsTextField()) {
        // A saved number being edited is filled in, so the guest corrects it rather than typing it
        // again.
        TextField field{.text = ticketNumber_.value_or(""),
                        .placeholder = ost_tr("Ticket Number"),
                        .returnKey = ReturnKey::done,
                        .insetText = true};
        // The screen finds the field by this identifier to read what was typed.
        content.emplace_back(std::string(kTicketNumberTextFieldId), field, ost_framedWhiteDecoration());
    }
    content.emplace_back(std::string(kTopButtonId),
                         Button{.title = topButtonTitle(), .style = ButtonStyle::whiteFontAndBlueBackground});
    content.emplace_back(std::string(kCancelButtonId),
                         Button{.title = ost_tr("Cancel"), .style = ButtonStyle::blueFontAndWhiteBackground});
    // The field and the two buttons are separate controls: a group's gap apart, not touching.
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(Stack{.children = std::move(content), .spacing = spacing::kGroup})},
        .takesTouches = true};
}

void OSTValetServiceInputAndButtonsTableViewCell::topButtonTapped(
    const std::string& fieldText, OSTValetServiceCellDelegate& delegate) const {
    // This is the same test that chose the title, so a button reading "Save" cannot ask for the
    // car. The text is passed on as typed, even when empty, and is ignored when the car is
    // requested.
    if (showsTextField()) {
        delegate.saveValetServiceTicketNumber(fieldText);
    } else {
        delegate.requestMyCar();
    }
}

void OSTValetServiceInputAndButtonsTableViewCell::cancelTapped(OSTValetServiceCellDelegate& delegate) const {
    delegate.dismissValetServiceViewController();
}

}  // namespace ost
