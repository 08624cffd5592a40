#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FieldTable.h"
#include "OSTRoomAttribute.h"
#include "ResultSet.h"

namespace ost {

// A room that can be offered to the guest at check-in, from the available rooms of one reservation.
struct OSTRoom {
    std::optional<std::string> type;
    std::optional<std::string> roomNumber;
    std::optional<std::string> roomDescription;
    std::optional<std::string> imageUrl;
    std::vector<std::string> roomAttributeIds;     // from the service only; the store keeps them as pairs
    std::vector<OSTRoomAttribute> roomAttributes;  // added by the room store after reading, in display order

    static FieldTable<OSTRoom> fieldTable();
    static OSTRoom fromResultSet(const ResultSet& row);

    // An empty text counts as a room number; JSON null does not.
    bool hasRoomNumber() const { return roomNumber.has_value(); }
};

}  // namespace ost
