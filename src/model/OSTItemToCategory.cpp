/*
 * Lists the three members of an item-to-category link in one table, which fieldTable() hands out,
 * and fills a link from a store row through recordFromResultSet.
 */
#include "OSTItemToCategory.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using L = OSTItemToCategory;

const std::array<Field<L>, 3> fields{{
    {"tesselCode", "", &L::tesselCode},
    {"categoryDisplayOrder", "", &L::categoryDisplayOrder},
    {"itemCode", "", &L::itemCode},
}};

}  // namespace

FieldTable<OSTItemToCategory> OSTItemToCategory::fieldTable() {
    return fields;
}

OSTItemToCategory OSTItemToCategory::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTItemToCategory>(row);
}

}  // namespace ost
