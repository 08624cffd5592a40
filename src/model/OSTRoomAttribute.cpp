/*
 * One table ties each room attribute member to its JSON key and its stored field name, and both
 * JSON reading and fromResultSet go by that table instead of code per field.
 */
#include "OSTRoomAttribute.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using A = OSTRoomAttribute;

const std::array<Field<A>, 4> fields{{
    {"tesselCode", "tessel_code", &A::tesselCode},
    {"roomAttributeId", "id", &A::roomAttributeId},
    {"name", "name", &A::name},
    {"displayOrder", "display_order", &A::displayOrder},
}};

}  // namespace

FieldTable<OSTRoomAttribute> OSTRoomAttribute::fieldTable() {
    return fields;
}

OSTRoomAttribute OSTRoomAttribute::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTRoomAttribute>(row);
}

}  // namespace ost
