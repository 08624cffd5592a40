#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTItemToCategoryDatabaseController.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "store/OSTRoomAttributeDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"
#include "store/OSTRoomToRoomAttributeDatabaseController.h"

namespace ost::test {
namespace {

// The start and wipe tests loop over this list, so a new table needs an entry here and a row in
// fillEveryTable. With only the entry, the row count of 1 fails; with neither, the table goes
// unchecked.
const std::vector<std::string> allTables{
    "reservation",         "property", "pointOfInterest", "room",           "roomAttribute",
    "roomToRoomAttribute", "item",     "category",        "itemToCategory", "itemRequest"};

// Sets two fields and leaves the others at their defaults; the null tests below depend on
// guestName, checkinEligible and guestsCount staying unset.
OSTReservation reservation(std::string id) {
    OSTReservation r;
    r.tesselCode = "NYC01";
    r.reservationId = std::move(id);
    return r;
}

// One row in each of the ten tables, written through the table controllers.
void fillEveryTable() {
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({reservation("R1")});
    OSTProperty property;
    property.tesselCode = "NYC01";
    OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({property});
    OSTPointOfInterest place;
    place.tesselCode = "NYC01";
    OSTPointOfInterestDatabaseController::shared().replaceAllPointsOfInterestWithPointsOfInterest({place});
    OSTRoom room;
    room.roomNumber = "101";
    OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({room});
    OSTRoomAttribute attribute;
    attribute.roomAttributeId = "A";
    OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes({attribute});
    // The pair joins the room number and the attribute id stored just above.
    OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations({{"101", "A"}});
    OSTItem item;
    item.tesselCode = "NYC01";
    // From here on the replace calls are limited to one tessel code or one reservation name id,
    // and the row carries the same value as the scope argument.
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("NYC01", {item});
    OSTCategory category;
    category.tesselCode = "NYC01";
    OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("NYC01", {category});
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode("NYC01",
                                                                                      {{"NYC01", 1, "I"}});
    OSTItemRequest request;
    request.reservationNameId = "N1";
    OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId("N1", {request});
}

using DatabaseControllerTest = StoreTest;

TEST_F(DatabaseControllerTest, EveryStartRunsTheCreateScriptAgainWithoutLosingRows) {
    fillEveryTable();
    // The create script runs again on the open controller, then once more through a second
    // controller. A count of 1 in each table afterwards means that neither pass dropped or emptied
    // it.
    database().setupDatabase();
    {
        OSTDatabaseController secondStart;  // a new controller on the same file, as after a restart
    }
    // A failing statement is not thrown but logged, so the log has to be searched as well as the
    // rows.
    EXPECT_FALSE(context_.context().log().contains("Error:"));
    for (const auto& table : allTables) {
        EXPECT_EQ(rowCount(table), 1) << table;
    }
    EXPECT_EQ(database().appDatabasePath(), context_.context().documentsDirectory() / "qln.sqlite");
}

TEST_F(DatabaseControllerTest, DeleteAllDataEmptiesEveryTableAndKeepsTablesAndIndexes) {
    fillEveryTable();
    executeRaw("CREATE INDEX reservation_idx ON reservation (reservationId)");
    // Type and name together, sorted by name, give a listing that can be compared as a whole after
    // the wipe.
    auto schemaBefore = column("SELECT type || ' ' || name FROM sqlite_master ORDER BY name");
    // Makes sure the listing really includes an index. Without this, two equal lists of tables
    // alone would satisfy the comparison below and say nothing about indexes.
    ASSERT_NE(std::find(schemaBefore.begin(), schemaBefore.end(), "index reservation_idx"),
              schemaBefore.end());

    database().deleteAllData();

    for (const auto& table : allTables) {
        EXPECT_EQ(rowCount(table), 0) << table;
    }
    EXPECT_EQ(column("SELECT type || ' ' || name FROM sqlite_master ORDER BY name"), schemaBefore);
    EXPECT_FALSE(context_.context().log().contains("Error:"));
}

TEST_F(DatabaseControllerTest, UnsetFieldsAreStoredAsNullAndReadBackUnset) {
    OSTReservation stored = reservation("R1");
    // The half second tests that the fraction survives storage; .5 is exact in a double, so the
    // equality check on reading back is reliable.
    stored.checkoutEligible = Date::fromSeconds(1425571200.5);
    stored.nightsCount = 3;
    stored.isCheckedIn = true;
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({stored});

    // The pieces run together in the order selected: null three times for the unset fields, real
    // for the date, integer for the nights, then 1 and 0 for the two flags. A flag stored as NULL
    // would turn the whole concatenation into NULL, so this also proves that false is written as
    // 0.
    EXPECT_EQ(
        column(
            "SELECT typeof(guestName) || typeof(checkinEligible) || typeof(guestsCount) || "
            "typeof(checkoutEligible) || typeof(nightsCount) || isCheckedIn || isMultipage FROM reservation"),
        std::vector<std::string>{"nullnullnullrealinteger10"});

    auto read = OSTReservationDatabaseController::shared().fetchReservations();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].reservationId, "R1");
    EXPECT_FALSE(read[0].guestName.has_value());
    EXPECT_FALSE(read[0].checkinEligible.has_value());
    EXPECT_EQ(read[0].checkoutEligible, Date::fromSeconds(1425571200.5));
    EXPECT_EQ(read[0].nightsCount, 3);
    EXPECT_TRUE(read[0].isCheckedIn);
    EXPECT_FALSE(read[0].isMultipage);
}

TEST_F(DatabaseControllerTest, NullNumericColumnsReadBackAsZero) {
    // The rows go in by raw SQL with nearly all columns left out, which gives NULLs the
    // controllers did not write themselves.
    executeRaw(
        "INSERT INTO reservation (reservationId) VALUES ('R1');"
        "INSERT INTO property (tesselCode) VALUES ('NYC01');"
        "INSERT INTO pointOfInterest (tesselCode, name) VALUES ('NYC01', 'Lobby');");

    auto reservations = OSTReservationDatabaseController::shared().fetchReservations();
    ASSERT_EQ(reservations.size(), 1u);
    // The optional holds 0 and is not empty: a NULL in a whole-number column reads back as zero,
    // while NULL text and dates read back unset, as the previous test finds for guestName and
    // checkinEligible.
    EXPECT_EQ(reservations[0].nightsCount, std::optional<int64_t>(0));
    EXPECT_EQ(reservations[0].roomsCount, std::optional<int64_t>(0));

    auto properties =
        OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes({"NYC01"});
    // This has to come before the lookups with [], which would add a default property for a
    // missing code and hide its absence.
    ASSERT_EQ(properties.count("NYC01"), 1u);
    EXPECT_EQ(properties["NYC01"].checkOutTimeIncrementMinutes, 0);
    EXPECT_EQ(properties["NYC01"].valetResponseTimeMinutes, std::optional<int64_t>(0));

    auto places =
        OSTPointOfInterestDatabaseController::shared().fetchPointsOfInterestForTesselCodes({"NYC01"});
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].radiusMeters, std::optional<int64_t>(0));
}

TEST_F(DatabaseControllerTest, QueriesWithoutRowsOrThatFailGiveEmptyLists) {
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
    // A valid query whose condition matches nothing.
    EXPECT_TRUE(database()
                    .runFetchForClass<OSTReservation>("SELECT * FROM reservation WHERE reservationId = ?",
                                                      {FieldValue("none")})
                    .allFetchedObjects()
                    .empty());
    // A query that fails gives the same empty list as one without rows, so a caller can tell them
    // apart only by the log entry checked next.
    EXPECT_TRUE(
        database().runFetchForClass<OSTReservation>("SELECT * FROM noSuchTable").allFetchedObjects().empty());
    EXPECT_TRUE(context_.context().log().contains("no such table: noSuchTable"));
}

TEST_F(DatabaseControllerTest, RolledBackWorkLeavesNoRows) {
    // The insert itself succeeds; it is the flag set afterwards that makes the transaction undo
    // it. The second block leaves its flag alone and is committed, which also proves that the
    // rolled-back transaction was closed properly.
    database().runDatabaseBlockInTransaction([](SqliteConnection& db, bool& rollback) {
        EXPECT_TRUE(db.execute("INSERT INTO room (roomNumber) VALUES ('101')").ok());
        rollback = true;
    });
    database().runDatabaseBlockInTransaction([](SqliteConnection& db, bool&) {
        EXPECT_TRUE(
            db.execute("INSERT INTO room (roomNumber) VALUES (?)", std::vector<FieldValue>{"102"}).ok());
    });
    EXPECT_EQ(column("SELECT roomNumber FROM room"), std::vector<std::string>{"102"});
}

TEST_F(DatabaseControllerTest, ArgumentHoldersAlwaysHaveAtLeastOne) {
    // Counts below one are raised to a single holder, so the text is never empty. From there on it
    // is one mark per value with commas between: 5 gives five marks and four commas.
    const std::vector<std::pair<int, std::string>> cases{
        {-2, "?"}, {0, "?"}, {1, "?"}, {2, "?,?"}, {5, "?,?,?,?,?"}};
    for (const auto& [count, expected] : cases) {
        EXPECT_EQ(OSTDatabaseController::toSqlArgumentHoldersWithNumHolders(count), expected) << count;
    }
}

TEST_F(DatabaseControllerTest, ValuesOnObjectFollowsTheKeysWithNullForUnsetAndUnknown) {
    OSTReservation r = reservation("R1");
    r.isMultipage = true;
    r.checkinEligible = Date::fromSeconds(10.5);
    std::vector<std::string> keys{"isMultipage", "guestName", "reservationId", "checkinEligible",
                                  "noSuchField"};
    // Values come back by position in the key list, not in the order of the record's fields. The
    // flag becomes the integer 1, the date becomes its seconds, 10.5, and both the unset guestName
    // and the unknown noSuchField become an empty value, so the list is always as long as the
    // keys.
    EXPECT_EQ(OSTDatabaseController::valuesOnObject(r, keys),
              (std::vector<FieldValue>{int64_t{1}, {}, "R1", 10.5, {}}));

    // A key-value record obeys the same rule: its pairs are given in the opposite order to the
    // keys, and the result follows the keys.
    OSTKeyValueRecord pair{{"roomNumber", "101"}, {"roomAttributeId", "A"}};
    std::vector<std::string> pairKeys{"roomAttributeId", "roomNumber", "other"};
    EXPECT_EQ(OSTDatabaseController::valuesOnObject(pair, pairKeys),
              (std::vector<FieldValue>{"A", "101", {}}));
}

TEST_F(DatabaseControllerTest, KeyValueRowsAreWrittenByTheSameReplaceAll) {
    std::vector<std::string> columns{"roomNumber", "roomAttributeId"};
    // The second record lacks roomAttributeId on purpose; it must be written as NULL and not shift
    // or reject the row.
    std::vector<OSTKeyValueRecord> pairs{{{"roomNumber", "101"}, {"roomAttributeId", "A"}},
                                         {{"roomNumber", "102"}}};
    database().replaceAllRows("roomToRoomAttribute", columns, "DELETE FROM roomToRoomAttribute", {}, pairs);
    // Joining text with NULL gives NULL in SQL, so ifnull is needed to make the missing attribute
    // visible as 102/NULL.
    EXPECT_EQ(column("SELECT roomNumber || '/' || ifnull(roomAttributeId, 'NULL') FROM roomToRoomAttribute"),
              (std::vector<std::string>{"101/A", "102/NULL"}));
}

TEST(DatabaseControllerUpgradeTest, AStoreFromBeforeTheTimeZoneGetsTheColumnAndKeepsItsRows) {
    TestContext context;
    std::filesystem::create_directories(context.context().documentsDirectory());
    {
        // The property table as an older app made it: no timeZone column, user_version 0.
        std::string error;
        auto old = SqliteConnection::open(context.context().documentsDirectory() / "qln.sqlite", error);
        ASSERT_TRUE(old) << error;
        ASSERT_TRUE(
            old->executeScript(
                   "CREATE TABLE property (tesselCode TEXT, name TEXT, address TEXT, city TEXT, state TEXT,"
                   " zip TEXT, brandName TEXT, hotelWebsiteURL TEXT, defaultCheckInTime TEXT,"
                   " defaultCheckOutTime TEXT, isRequestAnItemEnabled INTEGER, isOrderMealEnabled INTEGER,"
                   " isTransportationEnabled INTEGER, isValetServiceEnabled INTEGER,"
                   " isHotelInformationEnabled INTEGER, isContactHotelEnabled INTEGER,"
                   " isLuggageAssistanceEnabled INTEGER, isUberEnabled INTEGER, email TEXT, smsPhoneNumber "
                   "TEXT,"
                   " phoneNumber TEXT, regionalPhoneNumber TEXT, latitude TEXT, longitude TEXT,"
                   " valetResponseTimeMinutes INTEGER, luggageResponseTimeMinutes INTEGER,"
                   " checkOutTimeIncrementMinutes INTEGER);"
                   "INSERT INTO property (tesselCode, name) VALUES ('OLD01', 'Kept');")
                .ok());
    }
    OSTDatabaseController::shared();
    EXPECT_FALSE(context.context().log().contains("Error:"));
    OSTPropertyDatabaseController& properties = OSTPropertyDatabaseController::shared();
    EXPECT_EQ(properties.fetchMappedTesselCodesToPropertiesForTesselCodes({"OLD01"})["OLD01"].name, "Kept");

    OSTProperty zoned;
    zoned.tesselCode = "NEW01";
    zoned.timeZone = "Europe/Lisbon";
    properties.replaceAllPropertiesWithProperties({zoned});
    EXPECT_EQ(properties.fetchMappedTesselCodesToPropertiesForTesselCodes({"NEW01"})["NEW01"].timeZone,
              "Europe/Lisbon");
    {
        OSTDatabaseController secondStart;  // already upgraded: nothing to add, nothing logged
    }
    EXPECT_FALSE(context.context().log().contains("Error:"));
}

TEST(DatabaseControllerUpgradeTest, AStoreFromBeforeTheBookedCheckOutGetsItsColumnsAndKeepsItsStays) {
    TestContext context;
    std::filesystem::create_directories(context.context().documentsDirectory());
    {
        // The reservation table as the app before the booked check-out made it, at user_version 1.
        std::string error;
        auto old = SqliteConnection::open(context.context().documentsDirectory() / "qln.sqlite", error);
        ASSERT_TRUE(old) << error;
        ASSERT_TRUE(
            old->executeScript(
                   "CREATE TABLE reservation (tesselCode TEXT, reservationId TEXT, reservationNameId TEXT,"
                   " checkInDateRaw TEXT, checkOutDateRaw TEXT, cancellationPolicy TEXT,"
                   " confirmationNumber TEXT, nightsCount INTEGER, guestsCount INTEGER,"
                   " roomsCount INTEGER, guestName TEXT, roomPreferences TEXT, propertyImageURL TEXT,"
                   " status TEXT, roomNumber TEXT, isMultipage INTEGER, checkinEligible REAL,"
                   " checkoutEligible REAL, doNotMove INTEGER, isCheckedIn INTEGER);"
                   "INSERT INTO reservation (reservationId, reservationNameId, status)"
                   " VALUES ('R1', 'N1', 'DUE_OUT');"
                   "PRAGMA user_version = 1;")
                .ok());
    }
    OSTDatabaseController::shared();
    EXPECT_FALSE(context.context().log().contains("Error:"));
    OSTReservationDatabaseController& reservations = OSTReservationDatabaseController::shared();
    auto kept = reservations.fetchReservations();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].status, "DUE_OUT");
    EXPECT_FALSE(kept[0].hasBookedCheckOut());

    // What the guest books is kept with the stay, the taxi added later without losing the time.
    const Date checkOut = Date::fromSeconds(1425240000);
    const Date taxi = Date::fromSeconds(1425240900);
    ASSERT_TRUE(reservations.noteBookingsForReservationNameId("N1", checkOut, std::nullopt));
    ASSERT_TRUE(reservations.noteBookingsForReservationNameId("N1", std::nullopt, taxi));
    kept = reservations.fetchReservations();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].bookedCheckOutTime, checkOut);
    EXPECT_EQ(kept[0].bookedTaxiPickupTime, taxi);

    // A fetched stay that carries them keeps them through a replace-all.
    OSTReservation fetched = reservation("R2");
    fetched.bookedCheckOutTime = checkOut;
    ASSERT_TRUE(reservations.replaceAllReservationsWithReservations({fetched}));
    kept = reservations.fetchReservations();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].bookedCheckOutTime, checkOut);
    EXPECT_FALSE(kept[0].bookedTaxiPickupTime.has_value());
    {
        OSTDatabaseController secondStart;  // already upgraded: nothing to add, nothing logged
    }
    EXPECT_FALSE(context.context().log().contains("Error:"));
}

TEST(DatabaseControllerOpenTest, AnUnopenableFileIsLoggedAndReadsGiveNothing) {
    TestContext context;
    // A folder where the database file should be: SQLite cannot open it as a database.
    std::filesystem::create_directories(context.context().documentsDirectory() / "qln.sqlite");
    // Asked for only now that the folder is in place, so that opening runs into it and writes the
    // log entry.
    auto& database = OSTDatabaseController::shared();
    EXPECT_TRUE(context.context().log().contains("Error: Could not open database. Details: "));
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
    // A write and a wipe without an open database must simply return; reaching the last check,
    // still with no rows, is the proof.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({reservation("R1")});
    database.deleteAllData();
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
}

}  // namespace
}  // namespace ost::test
