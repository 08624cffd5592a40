/*
 * Replaces the links between items and categories for one property, which the category query on
 * items later joins through.
 */
#include "OSTItemToCategoryDatabaseController.h"

#include "OSTDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

OSTItemToCategoryDatabaseController& OSTItemToCategoryDatabaseController::shared() {
    return AppContext::current().shared<OSTItemToCategoryDatabaseController>();
}

bool OSTItemToCategoryDatabaseController::replaceAllAssociationsForTesselCode(
    const std::string& tesselCode, const std::vector<OSTItemToCategory>& associations) {
    static const std::vector<std::string> columns{"tesselCode", "categoryDisplayOrder", "itemCode"};
    // Bound to the single parameter of the DELETE, so links of other properties stay; an empty
    // list just removes this property's links.
    const FieldValue scope[] = {FieldValue(tesselCode)};
    return OSTDatabaseController::shared().replaceAllRows(
        "itemToCategory", columns, "DELETE FROM itemToCategory WHERE tesselCode = ?", scope, associations);
}

}  // namespace ost
