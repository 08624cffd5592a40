#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "ui/TableRow.h"

namespace ost {

// A row of the reservation list: the hotel's name, address and brand logo, the check-in and check-out
// days, dates and standard times, and the view-my-stay button ("viewMyStayButton").
struct OSTReservationsTableViewControllerReservationCell {
    static constexpr std::string_view kName = "OSTReservationsTableViewControllerReservationCell";
    static constexpr std::string_view kViewMyStayButtonId = "viewMyStayButton";
    // Tall enough for the hotel, the dates and the "View My Stay" line at a fingertip's height.
    static constexpr double kHeight = 232;

    std::string propertyNameText{};
    std::string addressText{};
    std::string cityStateZipText{};
    std::string checkInDayText{};
    std::string checkInDateText{};
    std::string checkInTimeText{};
    std::string checkOutDayText{};
    std::string checkOutDateText{};
    std::string checkOutTimeText{};
    std::optional<std::string> brandImageName{};
    std::optional<Color> detailsColor{};

    void configureCell(const OSTReservation& reservation, const std::optional<OSTProperty>& property);
    void configureWithProperty(const std::optional<OSTProperty>& property);
    void configureWithReservation(const OSTReservation& reservation);
    void configureLabelColors();

    TableRow row() const;
};

}  // namespace ost
