#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/OSTRoom.h"
#include "model/OSTRoomAttribute.h"

namespace ost {

// The rooms offered for the reservation of the last available-rooms fetch, searched by attribute at
// check-in. Callbacks run on the caller's thread before the call returns. The property whose
// attributes are added to the rooms is passed in by the caller (the current stay's property).
class OSTRoomDatabaseController {
  public:
    using RoomsCallback = std::function<void(std::vector<OSTRoom> rooms)>;

    static OSTRoomDatabaseController& shared();

    // At most two rooms, with their attributes, in an order drawn from the stay's key (its reservation
    // identifier): a guest who comes back to check-in is offered the same rooms, another stay others.
    void fetchAvailableRooms(const std::string& tesselCode, const std::string& stayKey,
                             const RoomsCallback& onSuccess);
    // The rooms that have every one of the attributes, by room number, with their attributes. The same
    // attribute given twice matches no room; no attributes match no room.
    void fetchRoomsWithAssociatedRoomAttributes(const std::vector<OSTRoomAttribute>& roomAttributes,
                                                const std::string& tesselCode,
                                                const RoomsCallback& onSuccess);
    bool replaceAllRoomsWithRooms(const std::vector<OSTRoom>& rooms);
    // Sets each room's `roomAttributes` to its attributes of the property, in display order.
    void addRoomAttributesToRooms(std::vector<OSTRoom>& rooms, const std::string& tesselCode);
};

}  // namespace ost
