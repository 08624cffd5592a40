#pragma once

#include <string>
#include <string_view>

#include "ui/CustomTableViewCell.h"

namespace ost {

// The room key's first row: a welcome and "Room #%@ is ready." with the guest's room number.
class OSTCheckedInTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTCheckedInTableViewCell";
    static constexpr const char* kHeading = "You're checked in!";
    static constexpr const char* kRoomReadyLabelId = "roomReadyLabel";

    void configureWithRoomNumber(const std::string& roomNumber);

    const std::string& roomReadyText() const { return roomReadyText_; }

    CustomTableViewCell cell() const;

  private:
    std::string roomReadyText_;
};

}  // namespace ost
