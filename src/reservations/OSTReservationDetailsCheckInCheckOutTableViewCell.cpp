#include "OSTReservationDetailsCheckInCheckOutTableViewCell.h"

#include <fmt/format.h>

#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

namespace {

std::string details(Date date, const std::optional<std::string>& time) {
    std::string stored = time.value_or("");
    return fmt::format(
        "{}\n{}\n{}", ost_dayString(date), ost_monthDayYearString(date),
        ost_timeOfDayDisplayString(stored).value_or(OSTProperty::formattedStringForTime(stored)));
}

UiElement block(std::string caption, std::string id, std::string text) {
    Label captionLabel{std::move(caption)};
    captionLabel.color = ost_systemTextColor();
    Label detailsLabel{std::move(text)};
    detailsLabel.color = ost_systemTextColor();
    // Zero lifts the line limit, which the three-line text needs.
    detailsLabel.numberOfLines = 0;
    return UiElement(Stack{.children = {UiElement(captionLabel), UiElement(std::move(id), detailsLabel)},
                           .spacing = spacing::kHeading});
}

}  // namespace

// The dates come from the reservation and the times from the property, so without a property both
// dates still show and only the times lack a value.
void OSTReservationDetailsCheckInCheckOutTableViewCell::configureWithReservation(
    const OSTReservation& reservation, const std::optional<OSTProperty>& property) {
    checkInDetailsText =
        details(reservation.checkInDate(), property ? property->defaultCheckInTime : std::nullopt);
    checkOutDetailsText =
        details(reservation.checkOutDate(), property ? property->defaultCheckOutTime : std::nullopt);
}

TableRow OSTReservationDetailsCheckInCheckOutTableViewCell::row() const {
    std::vector<UiElement> content;
    content.push_back(
        hstack({block(ost_tr("Check In"), "checkInDetailsLabel", checkInDetailsText),
                UiElement("hotelImageView", Image{std::string(kHotelImage), {}, false, ImageRole::thumbnail}),
                block(ost_tr("Check Out"), "checkOutDetailsLabel", checkOutDetailsText)}));
    content.push_back(separatorView());
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
