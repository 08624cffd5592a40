/*
 * Builds a row with two captioned texts, one above the other. configureWithReservation copies the
 * texts out of the reservation and has to run before row(), which reads only those copies.
 */
#include "OSTReservationDetailsPreferencesAndCancellationTableViewCell.h"

#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

namespace {

UiElement block(std::string caption, std::string id, std::string text) {
    Label captionLabel{std::move(caption)};
    captionLabel.color = ost_systemTextColor();
    captionLabel.font = Font{"HelveticaNeue-Medium", 14};
    Label body{std::move(text)};
    body.color = ost_systemTextColor();
    // Zero lifts the line limit, so a long policy wraps instead of being cut off.
    body.numberOfLines = 0;
    return UiElement(Stack{.children = {UiElement(captionLabel), UiElement(std::move(id), body)},
                           .spacing = spacing::kHeading});
}

}  // namespace

void OSTReservationDetailsPreferencesAndCancellationTableViewCell::configureWithReservation(
    const OSTReservation& reservation) {
    // A missing text becomes empty, so both captions stay in the row for every reservation.
    preferencesText = reservation.roomPreferences.value_or("");
    cancellationText = reservation.cancellationPolicy.value_or("");
}

TableRow OSTReservationDetailsPreferencesAndCancellationTableViewCell::row() const {
    std::vector<UiElement> content;
    // Two spacings are at work: kHeading between a caption and its text, kGroup between the two
    // blocks.
    content.emplace_back(
        Stack{.children = {block(ost_tr("Room Preferences"), "preferencesLabel", preferencesText),
                           block(ost_tr("Cancellation Policy"), "cancellationLabel", cancellationText)},
              .spacing = spacing::kGroup});
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
