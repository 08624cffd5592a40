/*
 * Checks how the reservation, property and point-of-interest controllers replace a whole table and
 * what their fetches then select. Each test hands rows to a replace call, reads them back through
 * the same controller and compares ids, names or single fields. Stored order matters throughout:
 * the lists are given in an order that no sorting by name or date would produce.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

// The context's clock stands at 2015-03-05 11:00 in New York.
OSTReservation stay(std::string id, std::string checkIn, std::string checkOut, bool checkedIn = false) {
    // Dates are passed as raw text and may be empty. The flag is separate from them and can make a
    // stay current regardless of its check-in date, as the test of current reservations relies on.
    OSTReservation r;
    r.tesselCode = "NYC01";
    r.reservationId = std::move(id);
    r.checkInDateRaw = std::move(checkIn);
    r.checkOutDateRaw = std::move(checkOut);
    r.isCheckedIn = checkedIn;
    return r;
}

std::vector<std::string> ids(const std::vector<OSTReservation>& reservations) {
    std::vector<std::string> result;
    for (const auto& r : reservations) {
        result.push_back(r.reservationId.value_or("?"));
    }
    return result;
}

OSTProperty property(std::string code, std::string name) {
    OSTProperty p;
    p.tesselCode = std::move(code);
    p.name = std::move(name);
    return p;
}

using ReservationStoreTest = StoreTest;

TEST_F(ReservationStoreTest, ReplacingKeepsTheGivenOrderAndAnEmptyListEmptiesTheTable) {
    auto& reservations = OSTReservationDatabaseController::shared();
    // Z, A, M is sorted neither by id nor by date, so getting it back means that the order given
    // was kept. M has empty dates and must still be returned.
    reservations.replaceAllReservationsWithReservations(
        {stay("Z", "2015-04-01", "2015-04-03"), stay("A", "2015-03-05", "2015-03-06"), stay("M", "", "")});
    EXPECT_EQ(ids(reservations.fetchReservations()), (std::vector<std::string>{"Z", "A", "M"}));

    reservations.replaceAllReservationsWithReservations({stay("B", "2015-03-05", "2015-03-06")});
    EXPECT_EQ(ids(reservations.fetchReservations()), (std::vector<std::string>{"B"}));

    // An empty list is a real replacement, not a call to be ignored. The rows are also counted
    // directly, because a fetch that failed would look empty too.
    reservations.replaceAllReservationsWithReservations({});
    EXPECT_TRUE(reservations.fetchReservations().empty());
    EXPECT_EQ(rowCount("reservation"), 0);
}

TEST_F(ReservationStoreTest, CurrentReservationsAreTheCurrentOnesInStoredOrder) {
    // Today is 5 March. A check-in tomorrow, on the 6th, already counts as current, while one on
    // the 7th does not unless the guest is checked in. A stay ending on the 5th has dropped out,
    // and one that spans the day is in. The four that remain keep the order in which they are
    // listed here.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({
        stay("later", "2015-03-07", "2015-03-09"),
        stay("tomorrow", "2015-03-06", "2015-03-08"),
        stay("spanning", "2015-03-01", "2015-03-08"),
        stay("leftToday", "2015-03-04", "2015-03-05"),
        stay("laterButCheckedIn", "2015-03-07", "2015-03-09", true),
        stay("today", "2015-03-05", "2015-03-06"),
    });
    EXPECT_EQ(ids(OSTReservationDatabaseController::shared().fetchCurrentReservations()),
              (std::vector<std::string>{"tomorrow", "spanning", "laterButCheckedIn", "today"}));
}

using PropertyStoreTest = StoreTest;

TEST_F(PropertyStoreTest, DictionaryHoldsOnlyStoredCodesAndTheLaterRowWins) {
    OSTProperty full = property("NYC01", "Midtown");
    full.isUberEnabled = true;
    full.valetResponseTimeMinutes = 15;
    full.checkOutTimeIncrementMinutes = 30;
    // BOS02 is given twice, and the dictionary has room for one entry per code: the later name,
    // Harbor, must replace Harbor (old).
    OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(
        {full, property("BOS02", "Harbor (old)"), property("BOS02", "Harbor")});

    auto found = OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
        {"NYC01", "BOS02", "SFO03"});
    // Three codes are asked for and two are stored. The size is checked before any lookup with [],
    // since that would add an entry for a missing code.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.count("SFO03"), 0u);
    EXPECT_EQ(found["BOS02"].name, "Harbor");
    EXPECT_TRUE(found["NYC01"].isUberEnabled);
    EXPECT_FALSE(found["NYC01"].isValetServiceEnabled);
    EXPECT_EQ(found["NYC01"].valetResponseTimeMinutes, 15);
    EXPECT_EQ(found["NYC01"].checkOutTimeIncrementMinutes, 30);

    // No codes means no properties, not all of them.
    EXPECT_TRUE(
        OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes({}).empty());
}

TEST_F(PropertyStoreTest, CodesWithApostrophesAndQuotesAreMatchedLiterally) {
    // Pasted into a quoted SQL list, the second code would close its quote and add a condition
    // that is true for each row, and the apostrophe in O'HARE would cut the text short. As plain
    // values they can only equal themselves, so asking for O'HARE finds one property.
    OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(
        {property("O'HARE", "Airport"), property("X') OR ('1'='1", "Injected"), property("PLAIN", "Plain")});
    auto found =
        OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes({"O'HARE"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found["O'HARE"].name, "Airport");
    // The trailing space makes this text differ from the stored code, so a literal comparison
    // finds nothing.
    EXPECT_TRUE(OSTPropertyDatabaseController::shared()
                    .fetchMappedTesselCodesToPropertiesForTesselCodes({"X') OR ('1'='1 "})
                    .empty());
}

TEST_F(PropertyStoreTest, PointsOfInterestOfTheGivenPropertiesInStoredOrder) {
    // Longitude is left out so that the checks below can see an unset field beside a filled one.
    auto place = [](std::string code, std::string name) {
        OSTPointOfInterest p;
        p.tesselCode = std::move(code);
        p.name = std::move(name);
        p.latitude = "40.75";
        p.radiusMeters = 100;
        return p;
    };
    auto& places = OSTPointOfInterestDatabaseController::shared();
    // The two NYC01 places are first and last, with others between. Grouping by code would give
    // Lobby, Garage, Garden; the expected Lobby, Garden, Garage follows the stored order, with
    // Dock filtered out.
    places.replaceAllPointsOfInterestWithPointsOfInterest(
        {place("NYC01", "Lobby"), place("BOS02", "Dock"), place("D'OR", "Garden"), place("NYC01", "Garage")});

    auto found = places.fetchPointsOfInterestForTesselCodes({"NYC01", "D'OR"});
    std::vector<std::string> names;
    for (const auto& p : found) {
        // Each place was stored with a name, so the optional can be read directly.
        names.push_back(*p.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Lobby", "Garden", "Garage"}));
    EXPECT_EQ(found[0].radiusMeters, 100);
    EXPECT_EQ(found[0].latitude, "40.75");
    EXPECT_FALSE(found[0].longitude.has_value());
    EXPECT_TRUE(places.fetchPointsOfInterestForTesselCodes({}).empty());

    places.replaceAllPointsOfInterestWithPointsOfInterest({});
    EXPECT_TRUE(places.fetchPointsOfInterestForTesselCodes({"NYC01"}).empty());
}

}  // namespace
}  // namespace ost::test
