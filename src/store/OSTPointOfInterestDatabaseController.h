#pragma once

#include <string>
#include <vector>

#include "model/OSTPointOfInterest.h"

namespace ost {

// The points of interest of the guest's properties, watched by the geofences; replaced as a whole.
class OSTPointOfInterestDatabaseController {
  public:
    static OSTPointOfInterestDatabaseController& shared();

    // The points of interest of those properties, in stored order.
    std::vector<OSTPointOfInterest> fetchPointsOfInterestForTesselCodes(
        const std::vector<std::string>& tesselCodes);
    bool replaceAllPointsOfInterestWithPointsOfInterest(
        const std::vector<OSTPointOfInterest>& pointsOfInterest);
};

}  // namespace ost
