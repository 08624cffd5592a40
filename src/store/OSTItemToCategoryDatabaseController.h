#pragma once

#include <string>
#include <vector>

#include "model/OSTItemToCategory.h"

namespace ost {

// Which items belong to which category of a property: one row per (property, category, item),
// replaced one property at a time.
class OSTItemToCategoryDatabaseController {
  public:
    static OSTItemToCategoryDatabaseController& shared();

    bool replaceAllAssociationsForTesselCode(const std::string& tesselCode,
                                             const std::vector<OSTItemToCategory>& associations);
};

}  // namespace ost
