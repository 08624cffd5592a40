#include "OSTRoomToRoomAttributeDatabaseController.h"

#include "OSTDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

OSTRoomToRoomAttributeDatabaseController& OSTRoomToRoomAttributeDatabaseController::shared() {
    return AppContext::current().shared<OSTRoomToRoomAttributeDatabaseController>();
}

void OSTRoomToRoomAttributeDatabaseController::replaceAllAssociationsWithAssociations(
    const std::vector<OSTRoomToRoomAttribute>& associations) {
    static const std::vector<std::string> columns{"roomNumber", "roomAttributeId"};
    OSTDatabaseController::shared().replaceAllRows("roomToRoomAttribute", columns,
                                                   "DELETE FROM roomToRoomAttribute", {}, associations);
}

}  // namespace ost
