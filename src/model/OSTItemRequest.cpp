#include "OSTItemRequest.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using R = OSTItemRequest;

// The two fields set by the service layer have no key of the service's; they are looked up under
// their own names, which the service's objects never carry.
const std::array<Field<R>, 6> fields{{
    {"tesselCode", "tesselCode", &R::tesselCode},
    {"reservationNameId", "reservationNameId", &R::reservationNameId},
    {"itemCode", "item_code", &R::itemCode},
    {"status", "status", &R::status},
    {"quantity", "quantity", &R::quantity},
    {"displayOrder", "display_order", &R::displayOrder},
}};

}  // namespace

FieldTable<OSTItemRequest> OSTItemRequest::fieldTable() {
    return fields;
}

OSTItemRequest OSTItemRequest::fromResultSet(const ResultSet& row) {
    auto request = recordFromResultSet<OSTItemRequest>(row);
    request.item = OSTItem::fromResultSet(row);
    return request;
}

}  // namespace ost
