/*
 * Stores points of interest as one complete set and reads back those belonging to a given list of
 * properties, using a single query with one parameter per property code.
 */
#include "OSTPointOfInterestDatabaseController.h"

#include <fmt/format.h>

#include "OSTDatabaseController.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"

namespace ost {

OSTPointOfInterestDatabaseController& OSTPointOfInterestDatabaseController::shared() {
    return AppContext::current().shared<OSTPointOfInterestDatabaseController>();
}

std::vector<OSTPointOfInterest> OSTPointOfInterestDatabaseController::fetchPointsOfInterestForTesselCodes(
    const std::vector<std::string>& tesselCodes) {
    // Without codes there is nothing to match, so no statement is built or run.
    if (tesselCodes.empty()) {
        return {};
    }
    // One value per code, in step with the holders generated from the same size. A repeated code
    // is harmless, as IN returns a matching row once.
    std::vector<FieldValue> codes(tesselCodes.begin(), tesselCodes.end());
    std::string sql = fmt::format(
        "SELECT * FROM pointOfInterest WHERE tesselCode IN ({})",
        OSTDatabaseController::toSqlArgumentHoldersWithNumHolders(static_cast<int>(codes.size())));
    return OSTDatabaseController::shared()
        .runFetchForClass<OSTPointOfInterest>(sql, codes)
        .allFetchedObjects();
}

bool OSTPointOfInterestDatabaseController::replaceAllPointsOfInterestWithPointsOfInterest(
    const std::vector<OSTPointOfInterest>& pointsOfInterest) {
    static const std::vector<std::string> columns = storedFieldNames<OSTPointOfInterest>();
    // The DELETE has no condition and so needs no values; the list must cover every property that
    // is to keep its points.
    return OSTDatabaseController::shared().replaceAllRows(
        "pointOfInterest", columns, "DELETE FROM pointOfInterest", {}, pointsOfInterest);
}

}  // namespace ost
