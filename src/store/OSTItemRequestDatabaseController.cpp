/*
 * Reads and replaces the requests of a reservation, joining each request with its catalogue item
 * when reading but writing only the request's own columns. A read therefore depends on the item
 * table being filled as well, while a replacement leaves that table alone.
 */
#include "OSTItemRequestDatabaseController.h"

#include "OSTDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

OSTItemRequestDatabaseController& OSTItemRequestDatabaseController::shared() {
    return AppContext::current().shared<OSTItemRequestDatabaseController>();
}

void OSTItemRequestDatabaseController::fetchItemRequestsWithTesselCode(const std::string& tesselCode,
                                                                       const std::string& reservationNameId,
                                                                       const ItemRequestsCallback& onSuccess,
                                                                       const FailureCallback& /*onFailure*/) {
    // Item codes are matched within the property, so the same code used by two properties does not
    // pair a request with the wrong item.
    onSuccess(OSTDatabaseController::shared()
                  .runFetchForClass<OSTItemRequest>(
                      "SELECT * FROM itemRequest INNER JOIN item ON itemRequest.itemCode = item.code AND "
                      "itemRequest.tesselCode = item.tesselCode WHERE itemRequest.tesselCode = ? AND "
                      "itemRequest.reservationNameId = ? ORDER BY displayOrder",
                      {FieldValue(tesselCode), FieldValue(reservationNameId)})
                  .allFetchedObjects());
}

bool OSTItemRequestDatabaseController::replaceAllItemRequestsForReservationNameId(
    const std::string& reservationNameId, const std::vector<OSTItemRequest>& itemRequests) {
    // These are the columns of the request itself; the details of the item come from the join at
    // read time and are not written here.
    static const std::vector<std::string> columns{"tesselCode", "reservationNameId", "itemCode", "quantity",
                                                  "status",     "displayOrder"};
    // The reservation alone decides what is deleted, whereas the read also filters by property.
    // The list passed in must therefore hold all requests of the reservation; an empty one clears
    // them.
    const FieldValue scope[] = {FieldValue(reservationNameId)};
    return OSTDatabaseController::shared().replaceAllRows(
        "itemRequest", columns, "DELETE FROM itemRequest WHERE reservationNameId = ?", scope, itemRequests);
}

}  // namespace ost
