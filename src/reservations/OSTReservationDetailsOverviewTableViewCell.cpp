#include "OSTReservationDetailsOverviewTableViewCell.h"

#include <fmt/format.h>

#include "model/OSTLocalization.h"
#include "model/OSTNumberAdditions.h"
#include "model/PlausibleCount.h"
#include "ui/UiElement.h"

namespace ost {

namespace {

// Past these a number is taken for a fault and shown as absent.
constexpr int64_t kMostNights = 999;
constexpr int64_t kMostGuests = 99;
constexpr int64_t kMostRooms = 99;

std::string count(const std::optional<int64_t>& value, int64_t largest) {
    auto plausible = ost_plausibleCount(value, largest);
    return plausible ? ost_displayCount(*plausible) : std::string();
}

// Figure and caption carry separate ids, so each can be addressed on its own.
UiElement column(std::string id, std::string text, std::string buttonId, std::string caption) {
    Label number{std::move(text)};
    number.color = ost_systemTextColor();
    number.alignment = TextAlignment::centre;
    return vstack(
        {UiElement(std::move(id), number), UiElement(std::move(buttonId), Button{std::move(caption)})});
}

}  // namespace

void OSTReservationDetailsOverviewTableViewCell::configureWithReservation(const OSTReservation& reservation) {
    nightsText = count(reservation.nightsCount, kMostNights);
    guestsText = count(reservation.guestsCount, kMostGuests);
    roomsText = count(reservation.roomsCount, kMostRooms);
}

TableRow OSTReservationDetailsOverviewTableViewCell::row() const {
    std::vector<UiElement> content;
    content.push_back(hstack({column("nightsLabel", nightsText, "nightsButton", ost_tr("Nights")),
                              column("guestsLabel", guestsText, "guestsButton", ost_tr("Guests")),
                              column("roomsLabel", roomsText, "roomsButton", ost_tr("Rooms"))}));
    content.push_back(separatorView());
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
