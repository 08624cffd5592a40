#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/OSTProperty.h"

namespace ost {

// The properties (hotels) of the guest's reservations, replaced as a whole after each fetch.
class OSTPropertyDatabaseController {
  public:
    static OSTPropertyDatabaseController& shared();

    // The stored properties of the codes, by code; codes without a property are absent, and when two
    // rows share a code the later one wins.
    std::map<std::string, OSTProperty> fetchMappedTesselCodesToPropertiesForTesselCodes(
        const std::vector<std::string>& tesselCodes);
    bool replaceAllPropertiesWithProperties(const std::vector<OSTProperty>& properties);
};

}  // namespace ost
