/*
 * Ties the members of a watched place to their names and service keys and builds one from a store
 * row; latitude and longitude stay text here, while the radius is a whole number.
 */
#include "OSTPointOfInterest.h"

#include <array>

#include "RecordMapping.h"

namespace ost {

namespace {

using P = OSTPointOfInterest;

const std::array<Field<P>, 5> fields{{
    {"tesselCode", "tessel_code", &P::tesselCode},
    {"name", "name", &P::name},
    {"latitude", "latitude", &P::latitude},
    {"longitude", "longitude", &P::longitude},
    {"radiusMeters", "radius_meters", &P::radiusMeters},
}};

}  // namespace

FieldTable<OSTPointOfInterest> OSTPointOfInterest::fieldTable() {
    return fields;
}

OSTPointOfInterest OSTPointOfInterest::fromResultSet(const ResultSet& row) {
    return recordFromResultSet<OSTPointOfInterest>(row);
}

}  // namespace ost
