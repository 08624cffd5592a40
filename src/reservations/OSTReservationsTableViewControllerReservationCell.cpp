#include "OSTReservationsTableViewControllerReservationCell.h"

#include <algorithm>

#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "ui/OSTImageAdditions.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

namespace {

// Image names are looked up by the brand name with its spaces taken out: "Blue Bay" becomes
// "BlueBay". remove() only moves the kept characters forward, so erase() is needed to cut off the
// leftover tail.
std::string brandWithoutSpaces(std::string brand) {
    brand.erase(std::remove(brand.begin(), brand.end(), ' '), brand.end());
    return brand;
}

UiElement detailLabel(std::string id, std::string text, std::optional<Color> color) {
    Label label{std::move(text)};
    label.color = color;
    return UiElement(std::move(id), label);
}

// The hotel's time as stored in English; in another language as that language writes the time.
std::string shownTime(const std::string& stored) {
    return ost_timeOfDayDisplayString(stored).value_or(stored);
}

}  // namespace

void OSTReservationsTableViewControllerReservationCell::configureCell(
    const OSTReservation& reservation, const std::optional<OSTProperty>& property) {
    configureWithProperty(property);
    configureWithReservation(reservation);
    configureLabelColors();
}

void OSTReservationsTableViewControllerReservationCell::configureWithProperty(
    const std::optional<OSTProperty>& property) {
    if (!property) {
        return;
    }
    propertyNameText = property->name.value_or("");
    addressText = property->address.value_or("");
    cityStateZipText = property->cityStateAndZipFormat();
    checkInTimeText = shownTime(property->defaultCheckInTime.value_or(""));
    checkOutTimeText = shownTime(property->defaultCheckOutTime.value_or(""));
    brandImageName =
        property->brandName ? ost_brandImageNamed(brandWithoutSpaces(*property->brandName)) : std::nullopt;
}

void OSTReservationsTableViewControllerReservationCell::configureWithReservation(
    const OSTReservation& reservation) {
    // Day and date texts come from the same date, so the two lines cannot disagree. The times
    // beneath them come from the property instead.
    checkInDayText = ost_dayString(reservation.checkInDate());
    checkInDateText = ost_monthDayYearString(reservation.checkInDate());
    checkOutDayText = ost_dayString(reservation.checkOutDate());
    checkOutDateText = ost_monthDayYearString(reservation.checkOutDate());
}

void OSTReservationsTableViewControllerReservationCell::configureLabelColors() {
    detailsColor = ost_systemTextColor();
}

TableRow OSTReservationsTableViewControllerReservationCell::row() const {
    std::vector<UiElement> hotel;
    hotel.push_back(UiElement("brandImageView", Image{brandImageName.value_or("")}));
    hotel.push_back(UiElement("propertyNameLabel", Label{propertyNameText}));
    hotel.push_back(detailLabel("addressLabel", addressText, detailsColor));
    hotel.push_back(detailLabel("cityStateZipLabel", cityStateZipText, detailsColor));

    // Builds one column for both ends of the stay. The prefix makes the label ids, so "checkIn"
    // gives "checkInDayLabel", "checkInDateLabel" and "checkInTimeLabel"; the caption gets an
    // empty id.
    auto dates = [this](std::string_view prefix, std::string caption, const std::string& day,
                        const std::string& date, const std::string& time) {
        std::string p(prefix);
        return vstack({detailLabel({}, std::move(caption), detailsColor),
                       detailLabel(p + "DayLabel", day, detailsColor),
                       detailLabel(p + "DateLabel", date, detailsColor),
                       detailLabel(p + "TimeLabel", time, detailsColor)});
    };

    // The hotel, its dates and the way into the stay are told apart by a heading's step.
    std::vector<UiElement> card;
    card.push_back(vstack(std::move(hotel)));
    card.push_back(hstack(
        {dates("checkIn", ost_tr("Check In"), checkInDayText, checkInDateText, checkInTimeText),
         dates("checkOut", ost_tr("Check Out"), checkOutDayText, checkOutDateText, checkOutTimeText)}));
    Label viewMyStay{ost_tr("View My Stay")};
    viewMyStay.color = detailsColor;
    card.push_back(hstack(
        {UiElement("viewMyStayLabel", viewMyStay),
         UiElement(std::string(kViewMyStayButtonId), Button{{}, std::string(kSmallArrowRightImage)})}));

    std::vector<UiElement> content;
    // The separator stays outside this stack, so the heading spacing applies between the card's
    // parts and not before the line that closes the row.
    content.push_back(UiElement(Stack{.children = std::move(card), .spacing = spacing::kHeading}));
    content.push_back(separatorView());

    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kHeight;
    return tableRow;
}

}  // namespace ost
