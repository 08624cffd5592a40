#pragma once

#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One pair of an available room and one of its attributes, as the room store keeps it.
struct OSTRoomToRoomAttribute {
    std::optional<std::string> roomNumber;
    std::optional<std::string> roomAttributeId;

    static FieldTable<OSTRoomToRoomAttribute> fieldTable();
    static OSTRoomToRoomAttribute fromResultSet(const ResultSet& row);
};

}  // namespace ost
