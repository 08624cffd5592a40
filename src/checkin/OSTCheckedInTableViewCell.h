#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The room key's first row: a welcome and "Room #%@ is ready." with the guest's room number, or,
// without a number yet, that the room is being prepared.
class OSTCheckedInTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTCheckedInTableViewCell";
    static constexpr const char* kHeading = ost_catalogued("You're checked in!");
    static constexpr const char* kRoomReadyLabelId = "roomReadyLabel";
    static constexpr const char* kRoomBeingPreparedText = ost_catalogued(
        "Your room is being prepared. Your key will show the room number as soon as it is ready.");

    void configureWithRoomNumber(const std::string& roomNumber);

    const std::string& roomReadyText() const { return roomReadyText_; }

    CustomTableViewCell cell() const;

  private:
    std::string roomReadyText_;
};

}  // namespace ost
