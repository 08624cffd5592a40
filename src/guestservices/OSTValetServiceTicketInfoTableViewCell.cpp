/*
 * Builds the ticket row in one of two forms: an invitation to enter a number, or the saved number
 * with the waiting time and an edit button. configureWithTicketNumber must come first; it stores
 * the number, the flag and the waiting time, and the text methods and cell() work from these
 * alone. showsEntryTexts picks the form for all of them, so heading, subheader, picture and button
 * always match.
 */
#include "OSTValetServiceTicketInfoTableViewCell.h"

#include <fmt/format.h>

#include "OSTValetResponseTime.h"
#include "OSTValetServiceCellDelegate.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

void OSTValetServiceTicketInfoTableViewCell::configureWithTicketNumber(
    std::optional<std::string> ticketNumber, bool editing) {
    ticketNumber_ = std::move(ticketNumber);
    editing_ = editing;
    // The figure is looked up here and kept, so the text stays the same until the cell is
    // configured again.
    responseTimeMinutes_ = ost_currentValetResponseTimeMinutes();
}

bool OSTValetServiceTicketInfoTableViewCell::showsEntryTexts() const {
    // This must give the same answer as showsTextField in the input row, or one row would ask for
    // a number while the other offers to fetch the car. "123" with editing false is the only kind
    // of state that shows the ticket.
    return !ticketNumber_ || ticketNumber_->empty() || editing_;
}

std::string OSTValetServiceTicketInfoTableViewCell::headerText() const {
    return showsEntryTexts() ? ost_tr("Enter your valet ticket number.") : ost_tr("Valet ticket number");
}

std::string OSTValetServiceTicketInfoTableViewCell::subheaderText() const {
    if (showsEntryTexts()) {
        return ost_tr("We'll save this number for when you're ready to pickup your vehicle.");
    }
    // A hotel that sent no figure reads "a few" instead of a made-up one.
    if (!responseTimeMinutes_) {
        return ost_tr("Request your car and have it\nready in about a few minutes.");
    }
    // Reached only with a figure, which may be 0. Both forms are passed so that 1 can read
    // "minute" and 5 "minutes".
    return ost_trn("Request your car and have it\nready in about {n} minute.",
                   "Request your car and have it\nready in about {n} minutes.",
                   ost_count(*responseTimeMinutes_));
}

CustomTableViewCell OSTValetServiceTicketInfoTableViewCell::cell() const {
    bool entry = showsEntryTexts();
    // The number may be dereferenced only because a false entry already means that it is present
    // and not empty. During entry the label stays in the row with no text.
    Label number{.text = entry ? std::string() : *ticketNumber_,
                 .font = Font{"HelveticaNeue-Medium", 28},
                 .alignment = TextAlignment::centre};
    Label header{
        .text = headerText(), .font = Font{"HelveticaNeue-Medium", 16}, .alignment = TextAlignment::centre};
    Label subheader{.text = subheaderText(), .alignment = TextAlignment::centre, .numberOfLines = 0};
    std::vector<UiElement> content{
        UiElement("ticketImageView", Image{entry ? "Ticket" : "Ticket-NoDots"}),
        UiElement("ticketNumberLabel", number),
        UiElement("headerLabel", header),
        UiElement("subheaderLabel", subheader),
    };
    if (!entry) {  // collapsed to no height while the number is being entered
        content.emplace_back(std::string(kEditTicketNumberButtonId),
                             Button{.title = ost_tr(kEditTicketNumberTitle)});
    }
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(Stack{.children = std::move(content), .spacing = spacing::kHeading})},
        .takesTouches = true};
}

void OSTValetServiceTicketInfoTableViewCell::editTicketNumberButtonTapped(
    OSTValetServiceCellDelegate& delegate) const {
    // The cell's own editing_ is not changed here; the delegate sets its flag and configures the
    // cell again.
    delegate.editTicketNumber();
}

}  // namespace ost
