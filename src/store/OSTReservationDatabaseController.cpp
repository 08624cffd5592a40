#include "OSTReservationDatabaseController.h"

#include <array>
#include <string>

#include "OSTDatabaseController.h"
#include "SqliteConnection.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"

namespace ost {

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
    // The returned vector belongs to this loop and lives until it ends, so matching records can be
    // moved out of it.
    for (auto& reservation : fetchReservations()) {
        if (reservation.isCurrent()) {
            current.push_back(std::move(reservation));
        }
    }
    return current;
}

bool OSTReservationDatabaseController::replaceAllReservationsWithReservations(
    const std::vector<OSTReservation>& reservations) {
    static const std::vector<std::string> columns = storedFieldNames<OSTReservation>();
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

bool OSTReservationDatabaseController::noteBookingsForReservationNameId(const std::string& reservationNameId,
                                                                        std::optional<Date> checkOutTime,
                                                                        std::optional<Date> taxiPickupTime) {
    auto valueOf = [](std::optional<Date> date) -> FieldValue {
        return date ? FieldValue{date->secondsSince1970} : FieldValue{};
    };
    // An unset time leaves the stored one alone: the taxi is booked after the check-out.
    const std::array<FieldValue, 3> values{valueOf(checkOutTime), valueOf(taxiPickupTime), reservationNameId};
    return OSTDatabaseController::shared().runDatabaseBlockInTransaction(
        [&](SqliteConnection& db, bool& rollback) {
            rollback = !db.execute(
                              "UPDATE reservation SET bookedCheckOutTime = coalesce(?, bookedCheckOutTime), "
                              "bookedTaxiPickupTime = coalesce(?, bookedTaxiPickupTime) "
                              "WHERE reservationNameId = ?",
                              values)
                            .ok();
        });
}

}  // namespace ost
