/*
 * Stores properties as one complete set and looks them up by code, turning the rows of a single IN
 * query into a map. The map can be smaller than the list of codes, so callers have to check for a
 * missing entry.
 */
#include "OSTPropertyDatabaseController.h"

#include <fmt/format.h>

#include "OSTDatabaseController.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"

namespace ost {

OSTPropertyDatabaseController& OSTPropertyDatabaseController::shared() {
    return AppContext::current().shared<OSTPropertyDatabaseController>();
}

std::map<std::string, OSTProperty>
OSTPropertyDatabaseController::fetchMappedTesselCodesToPropertiesForTesselCodes(
    const std::vector<std::string>& tesselCodes) {
    std::map<std::string, OSTProperty> properties;
    // No codes means an empty map, without running a query.
    if (tesselCodes.empty()) {
        return properties;
    }
    // The holder count below comes from this vector's size, so values and parameters always agree
    // in number.
    std::vector<FieldValue> codes(tesselCodes.begin(), tesselCodes.end());
    std::string sql = fmt::format(
        "SELECT * FROM property WHERE tesselCode IN ({})",
        OSTDatabaseController::toSqlArgumentHoldersWithNumHolders(static_cast<int>(codes.size())));
    for (auto& property :
         OSTDatabaseController::shared().runFetchForClass<OSTProperty>(sql, codes).allFetchedObjects()) {
        // Copied out first, so that the key stays intact when the property itself is moved into
        // the map.
        std::string code = *property.tesselCode;  // matched by IN, so never NULL
        // Assigns over an existing entry, where a plain insert would keep the earlier row.
        properties.insert_or_assign(std::move(code), std::move(property));
    }
    return properties;
}

bool OSTPropertyDatabaseController::replaceAllPropertiesWithProperties(
    const std::vector<OSTProperty>& properties) {
    static const std::vector<std::string> columns = storedFieldNames<OSTProperty>();
    // Removes every stored property before adding the given ones, so an empty list empties the
    // table.
    return OSTDatabaseController::shared().replaceAllRows("property", columns, "DELETE FROM property", {},
                                                          properties);
}

}  // namespace ost
