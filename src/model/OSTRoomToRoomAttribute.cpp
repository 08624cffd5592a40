/*
 * The pair's table gives empty JSON keys, which recordFromJson passes over, so the mapping fills a
 * pair from a store row but leaves both members unset from JSON.
 */
#include "OSTRoomToRoomAttribute.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using A = OSTRoomToRoomAttribute;

const std::array<Field<A>, 2> fields{{
    {"roomNumber", "", &A::roomNumber},
    {"roomAttributeId", "", &A::roomAttributeId},
}};

}  // namespace

FieldTable<OSTRoomToRoomAttribute> OSTRoomToRoomAttribute::fieldTable() {
    return fields;
}

OSTRoomToRoomAttribute OSTRoomToRoomAttribute::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTRoomToRoomAttribute>(row);
}

}  // namespace ost
