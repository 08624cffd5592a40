#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OSTProperty.h"
#include "ui/TableRow.h"

namespace ost {

// The hotel's address card: name, address, a telephone link and a maps link. It keeps its property so
// that its two links can hand the call and the map to the operating system.
struct OSTReservationDetailsAddressTableViewCell {
    static constexpr std::string_view kName = "OSTReservationDetailsAddressTableViewCell";
    static constexpr std::string_view kPhoneButtonId = "phoneButton";
    static constexpr std::string_view kMapButtonId = "mapAndDirectionsButton";

    std::optional<OSTProperty> property{};
    std::string nameText{};
    std::string addressText{};
    std::string phoneButtonTitle{};
    std::string mapLinkTitle{};
    bool mapButtonHidden = false;
    bool phoneButtonCentred = false;
    bool separatorHidden = false;

    void configureWithProperty(const std::optional<OSTProperty>& hotel, std::string mapLinkText);
    void updateMapLinkText(std::string mapLinkText);
    void updatedPhoneNumber();
    // Hides the map link and lets the telephone link take the space of both.
    void centerPhoneButtonAndHideMapButton();

    // "telprompt://" and the flattened number, when the operating system can open it.
    void phoneButtonTapped() const;
    // The maps service at the hotel's coordinates, when the operating system can open it.
    void mapAndDirectionsButtonTapped() const;

    // Routes a tap on one of the card's links; false when the id is not one of them.
    bool handleTap(std::string_view controlId) const;

    TableRow row() const;
};

}  // namespace ost
