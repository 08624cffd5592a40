/*
 * Builds the opening row of the confirmation list from a header, a detail text and an optional
 * separator. The texts and the separator flag must be set before cell(), which copies them into
 * the row it returns.
 */
#include "OSTCheckOutConfirmationTableViewCell.h"

#include <fmt/format.h>

#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "ui/UiElement.h"

namespace ost {

void OSTCheckOutConfirmationTableViewCell::configureWithPreferredCheckoutTime(
    std::optional<Date> checkoutTime) {
    headerText = checkoutTime ? ost_tr("Your preferred checkout time is {time}.",
                                       fmt::arg("time", ost_shortTimeDisplayString(*checkoutTime)))
                              : ost_tr("Your preferred checkout time is now.");
}

TableRow OSTCheckOutConfirmationTableViewCell::cell() const {
    std::vector<UiElement> content;
    content.emplace_back("headerLabel", Label{.text = headerText, .numberOfLines = 0});
    content.emplace_back("detailLabel", Label{.text = detailText, .numberOfLines = 0});
    // The separator goes last so that it sits below both labels.
    if (!separatorHidden) {
        content.push_back(separatorView());
    }
    return CustomTableViewCell{std::string(kName), std::move(content), false};
}

}  // namespace ost
