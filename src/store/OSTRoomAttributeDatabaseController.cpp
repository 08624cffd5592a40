/*
 * Reads room attributes by joining them with the table that links rooms to attributes, either for
 * all linked rooms or for one room number, and passes the result to the callback before returning.
 * Replacement covers only the attributes themselves; the links are a separate table that both
 * reads rely on.
 */
#include "OSTRoomAttributeDatabaseController.h"

#include "OSTDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

OSTRoomAttributeDatabaseController& OSTRoomAttributeDatabaseController::shared() {
    return AppContext::current().shared<OSTRoomAttributeDatabaseController>();
}

void OSTRoomAttributeDatabaseController::fetchRoomAttributesForAvailableRoomsWithTesselCode(
    const std::string& tesselCode, const RoomAttributesCallback& onSuccess) {
    // The join gives one row per room that has the attribute and none for an attribute without a
    // room. Grouping folds these together: an attribute linked to three rooms yields three joined
    // rows but one result.
    onSuccess(OSTDatabaseController::shared()
                  .runFetchForClass<OSTRoomAttribute>(
                      "SELECT ra.* FROM roomAttribute AS ra JOIN roomToRoomAttribute AS rtra "
                      "ON ra.roomAttributeId = rtra.roomAttributeId WHERE ra.tesselCode = ? "
                      "GROUP BY ra.roomAttributeId ORDER BY ra.displayOrder",
                      {FieldValue(tesselCode)})
                  .allFetchedObjects());
}

void OSTRoomAttributeDatabaseController::fetchRoomAttributesWithTesselCode(
    const std::string& tesselCode, const std::optional<std::string>& roomNumber,
    const RoomAttributesCallback& onSuccess) {
    // A room without a number still fills the second parameter, with an empty value that matches
    // no link.
    FieldValue room = roomNumber ? FieldValue(*roomNumber) : FieldValue();
    // There is no grouping here, because one room is expected to have one link per attribute.
    onSuccess(OSTDatabaseController::shared()
                  .runFetchForClass<OSTRoomAttribute>(
                      "SELECT ra.* FROM roomAttribute AS ra JOIN roomToRoomAttribute AS rtra "
                      "ON ra.roomAttributeId = rtra.roomAttributeId "
                      "WHERE ra.tesselCode = ? AND rtra.roomNumber = ? ORDER BY ra.displayOrder",
                      {FieldValue(tesselCode), room})
                  .allFetchedObjects());
}

bool OSTRoomAttributeDatabaseController::replaceAllRoomAttributesWithRoomAttributes(
    const std::vector<OSTRoomAttribute>& roomAttributes) {
    static const std::vector<std::string> columns{"tesselCode", "roomAttributeId", "name", "displayOrder"};
    // Deletes the attributes of all properties, so the list must be complete and not just one
    // property's share.
    return OSTDatabaseController::shared().replaceAllRows("roomAttribute", columns,
                                                          "DELETE FROM roomAttribute", {}, roomAttributes);
}

}  // namespace ost
