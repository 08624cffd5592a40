#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "platform/Date.h"
#include "ui/TableRow.h"

namespace ost {

// The first row of the check-out confirmation: the preferred time and what happens next.
struct OSTCheckOutConfirmationTableViewCell {
    static constexpr std::string_view kName = "OSTCheckOutConfirmationTableViewCell";

    std::string headerText{};
    std::string detailText{ost_tr("Your folio will be sent to the e-mail address on your reservation.")};
    bool separatorHidden = false;

    // "Your preferred checkout time is %@." with the short time, or "now" without one.
    void configureWithPreferredCheckoutTime(std::optional<Date> checkoutTime);
    void hideSeparatorView() { separatorHidden = true; }

    TableRow cell() const;
};

}  // namespace ost
