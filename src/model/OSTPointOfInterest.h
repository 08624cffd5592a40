#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// A named circle round a place of a property, watched by the hotel geofences.
struct OSTPointOfInterest {
    std::optional<std::string> tesselCode;  // copied from the enclosing property object before mapping
    std::optional<std::string> name;
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;
    std::optional<int64_t> radiusMeters;

    static FieldTable<OSTPointOfInterest> fieldTable();
    static OSTPointOfInterest fromResultSet(const ResultSet& row);
};

}  // namespace ost
