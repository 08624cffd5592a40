/*
 * Names the category's fields once, in a static table that fieldTable hands out as a view.
 */
#include "OSTCategory.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using C = OSTCategory;

// The size is written out, so it must change with the rows.
const std::array<Field<C>, 3> fields{{
    {"tesselCode", "tessel_code", &C::tesselCode},
    {"name", "name", &C::name},
    {"displayOrder", "display_order", &C::displayOrder},
}};

}  // namespace

FieldTable<OSTCategory> OSTCategory::fieldTable() {
    return fields;
}

OSTCategory OSTCategory::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTCategory>(row);
}

}  // namespace ost
