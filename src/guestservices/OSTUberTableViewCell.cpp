/*
 * Lays out one ride product as three labels side by side. A missing name, time or price becomes an
 * empty text rather than a missing label, so each row has the same three parts.
 */
#include "OSTUberTableViewCell.h"

#include "OSTUberEstimateText.h"
#include "ui/UiElement.h"

namespace ost {

CustomTableViewCell OSTUberTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {hstack({
            UiElement("vehicleTypeLabel", Label{.text = estimate_.displayName.value_or("")}),
            UiElement("timeLabel", Label{.text = OSTUberEstimateText::rowTimeText(estimate_.timeEstimate),
                                         .alignment = TextAlignment::centre}),
            UiElement("priceLabel", Label{.text = estimate_.priceEstimate.value_or(""),
                                          .alignment = TextAlignment::trailing}),
        })},
    };
}

}  // namespace ost
