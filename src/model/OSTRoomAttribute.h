#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// A named feature that rooms of a property may have, by which a guest searches rooms at check-in.
struct OSTRoomAttribute {
    std::optional<std::string> tesselCode;  // copied from the enclosing property object before mapping
    std::optional<std::string> roomAttributeId;
    std::optional<std::string> name;
    std::optional<int64_t> displayOrder;

    static FieldTable<OSTRoomAttribute> fieldTable();
    static OSTRoomAttribute fromResultSet(const ResultSet& row);
};

}  // namespace ost
