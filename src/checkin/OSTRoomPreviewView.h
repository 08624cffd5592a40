#pragma once

#include <optional>
#include <string>

#include "model/OSTRoom.h"
#include "ui/UiElement.h"

namespace ost {

// A room's picture with a "Room #%@" band over it; the band and its spacers go when the room has
// no number. Screens keep one and place its element where the preview belongs.
class OSTRoomPreviewView {
  public:
    static constexpr const char* kId = "roomPreviewView";
    static constexpr const char* kImageId = "roomImageView";
    static constexpr const char* kRoomNumberLabelId = "roomNumberLabel";

    OSTRoomPreviewView() = default;
    explicit OSTRoomPreviewView(const OSTRoom& room) { configureForRoom(room); }

    void configureForRoom(const OSTRoom& room);

    const std::string& imageAddress() const { return imageAddress_; }
    // Empty when the room has no number (the band is hidden).
    const std::string& roomNumberText() const { return roomNumberText_; }
    bool isRoomNumberHidden() const { return roomNumberText_.empty(); }

    UiElement element() const;

  private:
    std::string imageAddress_;
    std::string roomNumberText_;
};

}  // namespace ost
