#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/OSTRoomAttribute.h"

namespace ost {

// The room attributes of the guest's properties, by which rooms are searched at check-in. Callbacks
// run on the caller's thread before the call returns.
class OSTRoomAttributeDatabaseController {
  public:
    using RoomAttributesCallback = std::function<void(std::vector<OSTRoomAttribute> roomAttributes)>;

    static OSTRoomAttributeDatabaseController& shared();

    // The property's attributes that at least one available room has, each once, by display order.
    void fetchRoomAttributesForAvailableRoomsWithTesselCode(const std::string& tesselCode,
                                                            const RoomAttributesCallback& onSuccess);
    // The attributes of one room of the property, by display order; none for a room without a number.
    void fetchRoomAttributesWithTesselCode(const std::string& tesselCode,
                                           const std::optional<std::string>& roomNumber,
                                           const RoomAttributesCallback& onSuccess);
    bool replaceAllRoomAttributesWithRoomAttributes(const std::vector<OSTRoomAttribute>& roomAttributes);
};

}  // namespace ost
