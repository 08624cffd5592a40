/*
 * Reads and replaces the category rows of one tesselCode through the shared database controller,
 * which does the SQL work and the transaction.
 */
#include "OSTCategoryDatabaseController.h"

#include "OSTDatabaseController.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"

namespace ost {

OSTCategoryDatabaseController& OSTCategoryDatabaseController::shared() {
    return AppContext::current().shared<OSTCategoryDatabaseController>();
}

void OSTCategoryDatabaseController::fetchCategoriesWithTesselCode(const std::string& tesselCode,
                                                                  const CategoriesCallback& onSuccess,
                                                                  const FailureCallback& /*onFailure*/) {
    // The code is bound to the placeholder, not spliced into the SQL, so quotes in it cannot
    // change the query.
    onSuccess(
        OSTDatabaseController::shared()
            .runFetchForClass<OSTCategory>(
                "SELECT * FROM category WHERE tesselCode = ? ORDER BY displayOrder", {FieldValue(tesselCode)})
            .allFetchedObjects());
}

bool OSTCategoryDatabaseController::replaceAllCategoriesForTesselCode(
    const std::string& tesselCode, const std::vector<OSTCategory>& categories) {
    // Built once and reused; its order fixes both the insert's columns and the bound values. An
    // empty category list just deletes the property's rows.
    static const std::vector<std::string> columns = storedFieldNames<OSTCategory>();
    const FieldValue scope[] = {FieldValue(tesselCode)};
    return OSTDatabaseController::shared().replaceAllRows(
        "category", columns, "DELETE FROM category WHERE tesselCode = ?", scope, categories);
}

}  // namespace ost
