/*
 * Fills the hotel's address card, lays it out as a table row and turns taps on its links into
 * addresses for the operating system. configureWithProperty keeps the hotel and derives the texts
 * from it; row() then reads those texts and the layout flags, while the tap handlers go back to
 * the kept hotel. A card must therefore be configured before its links do anything.
 */
#include "OSTReservationDetailsAddressTableViewCell.h"

#include <fmt/format.h>

#include "core/OSTAppConfiguration.h"
#include "model/OSTStringAdditions.h"
#include "platform/UrlOpener.h"
#include "ui/UiElement.h"

namespace ost {

namespace {

// The coordinates come from the service as text: escape them so they stay one query value.
std::string escapedQueryValue(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // The ranges are written out, so the result does not depend on the process locale.
        // "40.7,1" becomes "40.7%2C1", and each byte of a character beyond ASCII becomes its own
        // %XX.
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        out += unreserved ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return out;
}

// Asks before opening; an address the system refuses is dropped without a word to the caller.
void openIfPossible(const std::string& address) {
    auto& opener = UrlOpener::shared();
    if (opener.canOpenURL(address)) {
        opener.openURL(address);
    }
}

}  // namespace

void OSTReservationDetailsAddressTableViewCell::configureWithProperty(const std::optional<OSTProperty>& hotel,
                                                                      std::string mapLinkText) {
    property = hotel;
    nameText = hotel ? hotel->name.value_or("") : "";
    addressText =
        hotel ? fmt::format("{}\n{}", hotel->address.value_or(""), hotel->cityStateAndZipFormat()) : "";
    // The hotel is stored before these two calls because updatedPhoneNumber takes the number from
    // the stored property, not from an argument.
    updateMapLinkText(std::move(mapLinkText));
    updatedPhoneNumber();
}

void OSTReservationDetailsAddressTableViewCell::updateMapLinkText(std::string mapLinkText) {
    mapLinkTitle = std::move(mapLinkText);
}

// Without a hotel or a number the title is empty, but row() still adds the button.
void OSTReservationDetailsAddressTableViewCell::updatedPhoneNumber() {
    phoneButtonTitle = property ? property->phoneNumberOrRegional().value_or("") : "";
}

// configureWithProperty does not reset these two flags, so the card keeps this form when it is
// filled with another hotel.
void OSTReservationDetailsAddressTableViewCell::centerPhoneButtonAndHideMapButton() {
    mapButtonHidden = true;
    phoneButtonCentred = true;
}

void OSTReservationDetailsAddressTableViewCell::phoneButtonTapped() const {
    if (!property) {
        return;
    }
    openIfPossible(
        fmt::format("telprompt://{}", ost_flatPhoneNumber(property->phoneNumberOrRegional().value_or(""))));
}

void OSTReservationDetailsAddressTableViewCell::mapAndDirectionsButtonTapped() const {
    if (!property) {
        return;
    }
    // The comma is written here, outside the escaping, so it stays a separator: "40.71" and
    // "-74.00" give "/?sll=40.71,-74.00".
    openIfPossible(fmt::format("{}/?sll={},{}", OSTAppConfiguration::mapsServiceRoot,
                               escapedQueryValue(property->latitude.value_or("")),
                               escapedQueryValue(property->longitude.value_or(""))));
}

// True means the id was recognised, not that anything opened: a card without a hotel also returns
// true. The map link's id is refused while that link is hidden.
bool OSTReservationDetailsAddressTableViewCell::handleTap(std::string_view controlId) const {
    if (controlId == kPhoneButtonId) {
        phoneButtonTapped();
        return true;
    }
    if (controlId == kMapButtonId && !mapButtonHidden) {
        mapAndDirectionsButtonTapped();
        return true;
    }
    return false;
}

TableRow OSTReservationDetailsAddressTableViewCell::row() const {
    Label name{nameText};
    name.color = ost_systemTextColor();
    Label address{addressText};
    address.color = ost_systemTextColor();
    address.numberOfLines = 0;
    std::vector<UiElement> links;
    links.push_back(UiElement(std::string(kPhoneButtonId), Button{phoneButtonTitle}));
    // A hidden link is left out of the row altogether, which matches the test in handleTap.
    if (!mapButtonHidden) {
        links.push_back(UiElement(std::string(kMapButtonId), Button{mapLinkTitle}));
    }
    std::vector<UiElement> content;
    content.push_back(UiElement("nameLabel", name));
    content.push_back(UiElement("addressLabel", address));
    // A lone, centred telephone link sits in a column of its own, so front ends centre it.
    content.push_back(phoneButtonCentred && mapButtonHidden ? vstack(std::move(links))
                                                            : hstack(std::move(links)));
    if (!separatorHidden) {
        content.push_back(separatorView());
    }
    TableRow tableRow = CustomTableViewCell{std::string(kName), std::move(content)};
    tableRow.height = kAutomaticRowHeight;
    return tableRow;
}

}  // namespace ost
