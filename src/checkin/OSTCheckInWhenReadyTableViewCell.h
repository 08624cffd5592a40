#pragma once

#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The check-in screen's first row: what checking in on the phone means for the guest.
class OSTCheckInWhenReadyTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTCheckInWhenReadyTableViewCell";
    static constexpr const char* kHeading = ost_catalogued("Skip the Front Desk");
    static constexpr const char* kText = ost_catalogued(
        "Check in on your phone and go straight to your room. Your room number appears on your Room Key "
        "as soon as the room is ready.");

    CustomTableViewCell cell() const;
};

}  // namespace ost
