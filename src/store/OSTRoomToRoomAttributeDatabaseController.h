#pragma once

#include <vector>

#include "model/OSTRoomToRoomAttribute.h"

namespace ost {

// Which available room has which attribute: one row per pair, replaced together with the rooms.
class OSTRoomToRoomAttributeDatabaseController {
  public:
    static OSTRoomToRoomAttributeDatabaseController& shared();

    bool replaceAllAssociationsWithAssociations(const std::vector<OSTRoomToRoomAttribute>& associations);
};

}  // namespace ost
