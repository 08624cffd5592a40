/*
 * Replaces the whole roomToRoomAttribute table in one call: the DELETE without bound values, the
 * two column names and the new rows go to OSTDatabaseController's replaceAllRows, and its result
 * is passed back unchanged.
 */
#include "OSTRoomToRoomAttributeDatabaseController.h"

#include "OSTDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

OSTRoomToRoomAttributeDatabaseController& OSTRoomToRoomAttributeDatabaseController::shared() {
    return AppContext::current().shared<OSTRoomToRoomAttributeDatabaseController>();
}

bool OSTRoomToRoomAttributeDatabaseController::replaceAllAssociationsWithAssociations(
    const std::vector<OSTRoomToRoomAttribute>& associations) {
    static const std::vector<std::string> columns{"roomNumber", "roomAttributeId"};
    return OSTDatabaseController::shared().replaceAllRows(
        "roomToRoomAttribute", columns, "DELETE FROM roomToRoomAttribute", {}, associations);
}

}  // namespace ost
