#include "OSTReservationDatabaseController.h"

#include <array>
#include <string>

#include "OSTDatabaseController.h"
#include "SqliteConnection.h"
#include "platform/AppContext.h"

namespace ost {

namespace {
const std::array<std::string, 20> columns{
    "tesselCode",         "reservationId",      "reservationNameId", "checkInDateRaw", "checkOutDateRaw",
    "cancellationPolicy", "confirmationNumber", "nightsCount",       "guestsCount",    "roomsCount",
    "guestName",          "roomPreferences",    "propertyImageURL",  "status",         "roomNumber",
    "isMultipage",        "checkinEligible",    "checkoutEligible",  "doNotMove",      "isCheckedIn",
};
}  // namespace

OSTReservationDatabaseController& OSTReservationDatabaseController::shared() {
    return AppContext::current().shared<OSTReservationDatabaseController>();
}

std::vector<OSTReservation> OSTReservationDatabaseController::fetchReservations() {
    return OSTDatabaseController::shared()
        .runFetchForClass<OSTReservation>("SELECT * FROM reservation")
        .allFetchedObjects();
}

std::vector<OSTReservation> OSTReservationDatabaseController::fetchCurrentReservations() {
    std::vector<OSTReservation> current;
    for (auto& reservation : fetchReservations()) {
        if (reservation.isCurrent()) {
            current.push_back(std::move(reservation));
        }
    }
    return current;
}

bool OSTReservationDatabaseController::replaceAllReservationsWithReservations(
    const std::vector<OSTReservation>& reservations) {
    bool stored = OSTDatabaseController::shared().replaceAllRows("reservation", columns,
                                                                 "DELETE FROM reservation", {}, reservations);
    lastReplacementFailed_ = !stored;
    return stored;
}

bool OSTReservationDatabaseController::removeReservationWithReservationNameId(
    const std::string& reservationNameId) {
    const std::array<FieldValue, 1> values{reservationNameId};
    return OSTDatabaseController::shared().runDatabaseBlockInTransaction(
        [&](SqliteConnection& db, bool& rollback) {
            rollback = !db.execute("DELETE FROM reservation WHERE reservationNameId = ?", values).ok();
        });
}

}  // namespace ost
