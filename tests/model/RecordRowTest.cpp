#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MapResultSet.h"
#include "model/OSTCategory.h"
#include "model/OSTItemRequest.h"
#include "model/OSTItemToCategory.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/OSTRoom.h"
#include "model/OSTRoomToRoomAttribute.h"
#include "model/RecordMapping.h"
#include "support/TestContext.h"

namespace ost {
namespace {

using test::MapResultSet;
using Columns = std::map<std::string, FieldValue, std::less<>>;

// The columns a record is written with, as the store binds them.
template <class Record>
Columns columnsOf(const Record& record) {
    Columns columns;
    // Goes by the stored names and not the whole field table, so fields without a column are left
    // out.
    for (const auto& name : storedFieldNames<Record>()) {
        columns[name] = fieldValue(record, name);
    }
    return columns;
}

// Every stored field of a record set to a value that is not the default.
template <class Record>
Record filled() {
    Record record;
    int counter = 1;
    for (const auto& field : Record::fieldTable()) {
        // Each table entry holds a pointer to a member of one of several types. The visitor picks
        // a value by that type, so it needs no knowledge of the record.
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                    record.*member = std::string(field.name) + "-value";
                } else if constexpr (std::is_same_v<Value, std::optional<int64_t>> ||
                                     std::is_same_v<Value, int32_t>) {
                    // The counter gives each number its own value, so two swapped integer columns
                    // would show up in the comparison.
                    record.*member = 100 + counter;
                } else if constexpr (std::is_same_v<Value, bool>) {
                    record.*member = true;
                } else if constexpr (std::is_same_v<Value, std::optional<Date>>) {
                    // The half second shows whether a date keeps its fraction on the way through a
                    // row.
                    record.*member = Date::fromSeconds(1425240000.5 + counter);
                } else {
                    // What is left are list fields, which get a single element.
                    record.*member = {"x"};
                }
            },
            field.member);
        ++counter;
    }
    return record;
}

// The fixture is empty and serves only to carry the record type into the typed tests.
template <class Record>
class StoredRecordTest : public ::testing::Test {};

using StoredRecords =
    ::testing::Types<OSTReservation, OSTProperty, OSTRoom, OSTRoomAttribute, OSTPointOfInterest, OSTItem,
                     OSTCategory, OSTItemRequest, OSTRoomToRoomAttribute, OSTItemToCategory>;
TYPED_TEST_SUITE(StoredRecordTest, StoredRecords);

TYPED_TEST(StoredRecordTest, RowWrittenFromTheFieldTableReadsBackUnchanged) {
    test::TestContext context;
    TypeParam record = filled<TypeParam>();
    Columns written = columnsOf(record);
    // A field that filled() left unset would be written as NULL and make the round trip prove
    // nothing for it, so that is ruled out first.
    for (const auto& [name, value] : written) {
        EXPECT_FALSE(std::holds_alternative<std::monostate>(value)) << name;
    }
    // Column maps are compared instead of records, so the records need no equality operator. The
    // row takes a copy of the map, which leaves the original to compare with.
    EXPECT_EQ(columnsOf(TypeParam::fromResultSet(MapResultSet(written))), written);
}

TYPED_TEST(StoredRecordTest, UnsetFieldsAreWrittenAsNull) {
    for (const auto& field : TypeParam::fieldTable()) {
        FieldValue value = fieldValue(TypeParam{}, field);
        // A bool or int32_t member has no unset state, so a new record writes its default value;
        // the other types must give NULL.
        bool plain = std::holds_alternative<bool TypeParam::*>(field.member) ||
                     std::holds_alternative<int32_t TypeParam::*>(field.member);
        EXPECT_EQ(std::holds_alternative<std::monostate>(value), !plain) << field.name;
    }
}

TEST(RecordRowTest, NullColumnsReadAsZeroForNumbersAndUnsetOtherwise) {
    Columns nulls;
    for (const auto& name : storedFieldNames<OSTReservation>()) {
        nulls[name] = FieldValue();
    }
    OSTReservation reservation = OSTReservation::fromResultSet(MapResultSet(nulls));
    // An optional count comes back from a NULL column as 0, not unset, whereas a count missing
    // from JSON stays unset. An unset count therefore does not survive being stored.
    EXPECT_EQ(reservation.nightsCount, 0);
    EXPECT_EQ(reservation.guestsCount, 0);
    EXPECT_EQ(reservation.roomsCount, 0);
    EXPECT_FALSE(reservation.tesselCode.has_value());
    EXPECT_FALSE(reservation.status.has_value());
    EXPECT_FALSE(reservation.checkinEligible.has_value());
    EXPECT_FALSE(reservation.isCheckedIn);

    OSTProperty property =
        OSTProperty::fromResultSet(MapResultSet({{"checkOutTimeIncrementMinutes", FieldValue()},
                                                 {"valetResponseTimeMinutes", FieldValue()},
                                                 {"phoneNumber", FieldValue()}}));
    EXPECT_EQ(property.checkOutTimeIncrementMinutes, 0);
    EXPECT_EQ(property.valetResponseTimeMinutes, 0);
    EXPECT_FALSE(property.phoneNumber.has_value());

    // The empty braces make a default FieldValue, which is NULL.
    OSTPointOfInterest place =
        OSTPointOfInterest::fromResultSet(MapResultSet({{"name", "Lobby"}, {"radiusMeters", {}}}));
    EXPECT_EQ(place.radiusMeters, 0);
    EXPECT_EQ(place.name, "Lobby");
}

TEST(RecordRowTest, RowsReadDatesFromSecondsAndFlagsFromIntegers) {
    // Any nonzero integer reads as true, here 2, and the quarter second has to survive.
    OSTReservation reservation = OSTReservation::fromResultSet(MapResultSet(
        {{"checkinEligible", 1425240000.25}, {"isCheckedIn", int64_t{2}}, {"doNotMove", int64_t{0}}}));
    EXPECT_EQ(reservation.checkinEligible, Date::fromSeconds(1425240000.25));
    EXPECT_TRUE(reservation.isCheckedIn);
    EXPECT_FALSE(reservation.doNotMove);
}

// A single row carries the columns of both the request and its item. The tesselCode column fills
// both records, while code, name and the rest go to the item alone.
TEST(RecordRowTest, ItemRequestReadsItsItemFromTheJoinedRow) {
    OSTItemRequest request = OSTItemRequest::fromResultSet(MapResultSet({
        {"tesselCode", "NYCMH"},
        {"reservationNameId", "N1"},
        {"itemCode", "A1"},
        {"status", "Pending"},
        {"quantity", int64_t{2}},
        {"displayOrder", int64_t{4}},
        {"code", "A1"},
        {"name", "Towel"},
        {"itemDescription", "Bath towel"},
        {"popularityRank", int64_t{1}},
        {"purchaseType", "complimentary"},
        {"maxOrder", int64_t{5}},
    }));
    EXPECT_EQ(request.reservationNameId, "N1");
    EXPECT_EQ(request.quantity, 2);
    EXPECT_EQ(request.displayOrder, 4);
    EXPECT_EQ(request.item.tesselCode, "NYCMH");
    EXPECT_EQ(request.item.code, "A1");
    EXPECT_EQ(request.item.name, "Towel");
    EXPECT_EQ(request.item.maxOrder, 5);
}

TEST(RecordRowTest, OnlyStoredFieldsHaveColumns) {
    EXPECT_EQ(storedFieldNames<OSTReservation>().size(), 22u);
    EXPECT_EQ(storedFieldNames<OSTProperty>().size(), 28u);
    EXPECT_EQ(storedFieldNames<OSTRoom>(),
              (std::vector<std::string>{"type", "roomNumber", "roomDescription", "imageUrl"}));
    EXPECT_EQ(storedFieldNames<OSTItemRequest>(),
              (std::vector<std::string>{"tesselCode", "reservationNameId", "itemCode", "status", "quantity",
                                        "displayOrder"}));
    EXPECT_EQ(storedFieldNames<OSTItemToCategory>(),
              (std::vector<std::string>{"tesselCode", "categoryDisplayOrder", "itemCode"}));
}

}  // namespace
}  // namespace ost
