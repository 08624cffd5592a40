#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {

// The header of the check-out screen: one line of text over the options.
struct OSTCheckOutTitleTableViewCell {
    static constexpr std::string_view kName = "OSTCheckOutTitleTableViewCell";

    std::string headerText{ost_tr("Before you go")};

    TableHeaderView header() const {
        return CustomHeaderView{std::string(kName),
                                {UiElement("headerLabel", Label{.text = headerText,
                                                                .font = Font{"HelveticaNeue-Light", 20},
                                                                .alignment = TextAlignment::centre})}};
    }
};

}  // namespace ost
