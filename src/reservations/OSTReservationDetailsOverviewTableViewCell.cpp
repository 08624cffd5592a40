#include "OSTReservationDetailsOverviewTableViewCell.h"

#include <fmt/format.h>

#include "ui/UiElement.h"

namespace ost {

namespace {

std::string count(const std::optional<int64_t>& value) {
    return value ? fmt::format("{}", *value) : std::string();
}

UiElement column(std::string id, std::string text, std::string buttonId, std::string caption) {
    Label number{std::move(text)};
    number.color = ost_systemTextColor();
    number.alignment = TextAlignment::centre;
    return vstack(
        {UiElement(std::move(id), number), UiElement(std::move(buttonId), Button{std::move(caption)})});
}

}  // namespace

void OSTReservationDetailsOverviewTableViewCell::configureWithReservation(const OSTReservation& reservation) {
    nightsText = count(reservation.nightsCount);
    guestsText = count(reservation.guestsCount);
    roomsText = count(reservation.roomsCount);
}

TableRow OSTReservationDetailsOverviewTableViewCell::row() const {
    std::vector<UiElement> content;
    content.push_back(hstack({column("nightsLabel", nightsText, "nightsButton", "Nights"),
                              column("guestsLabel", guestsText, "guestsButton", "Guests"),
                              column("roomsLabel", roomsText, "roomsButton", "Rooms")}));
    content.push_back(separatorView());
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
