/*
 * Ties a room's members to their names and service keys and builds a room from a store row.
 */
#include "OSTRoom.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using R = OSTRoom;

const std::array<Field<R>, 5> fields{{
    {"type", "type", &R::type},
    {"roomNumber", "room_number", &R::roomNumber},
    {"roomDescription", "description", &R::roomDescription},
    {"imageUrl", "image", &R::imageUrl},
    {"roomAttributeIds", "room_attribute_ids", &R::roomAttributeIds, JsonConversion::none, false},
}};

}  // namespace

FieldTable<OSTRoom> OSTRoom::fieldTable() {
    return fields;
}

OSTRoom OSTRoom::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTRoom>(row);
}

}  // namespace ost
