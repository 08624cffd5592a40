/*
 * The table maps a time answer to an estimate by its JSON keys, and the closing false keeps each
 * field out of the stored ones.
 */
#include "OSTUberEstimate.h"

#include <array>

namespace ost {

namespace {

using E = OSTUberEstimate;
constexpr auto none = JsonConversion::none;

const std::array<Field<E>, 3> fields{{
    {"productId", "product_id", &E::productId, none, false},
    {"displayName", "display_name", &E::displayName, none, false},
    {"timeEstimate", "estimate", &E::timeEstimate, none, false},
}};

}  // namespace

FieldTable<OSTUberEstimate> OSTUberEstimate::fieldTable() {
    return fields;
}

}  // namespace ost
