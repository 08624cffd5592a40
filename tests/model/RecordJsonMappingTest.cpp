#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/OSTCategory.h"
#include "model/OSTItemRequest.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/OSTRoom.h"
#include "model/OSTUberEstimate.h"
#include "model/OSTVYAccount.h"
#include "model/RecordMapping.h"
#include "support/TestContext.h"

namespace ost {
namespace {

using nlohmann::json;

// New York is five hours behind UTC on both days, as daylight saving time starts later that March.
// The two values are 291600 seconds apart, which is 3 days and 9 hours.
constexpr double march1At1500 = 1425240000;    // 2015-03-01 15:00 EST
constexpr double march5Midnight = 1425531600;  // 2015-03-05 00:00 EST

class RecordJsonMappingTest : public ::testing::Test {
  protected:
    // A new fixture is made for each test, so each starts with a new context. The expected dates
    // below hold only in its time zone.
    test::TestContext context;  // America/New_York
};

// Parsed while the program starts, so a syntax slip in this text throws before any test runs. One
// flag is written as 1 to show that a number can stand for true, and the two lists at the end must
// not disturb the mapping.
const json fullProperty = json::parse(R"({
    "tessel_code": "NYCMH", "property_name": "Ostrel Midtown", "address": "1 Park Row", "city": "New York",
    "state": "NY", "zip": "10038", "brand_name": "Ostrel Grand", "hotel_website_url": "https://example.com/nycmh",
    "checkin_time": "03:00 PM", "checkout_time": "12:00 PM",
    "qln": {"features": {
        "item_request_enabled": true, "order_meal_enabled": false, "transportation_enabled": true,
        "valet_service_enabled": 1, "hotel_info_enabled": true, "contact_hotel_enabled": true,
        "luggage_assistance_enabled": true, "uber_enabled": true}},
    "email_address": "desk@example.com", "sms_phone_number": "+12125550101", "phone_number": "212-555-0100",
    "ostrel_regional_phone": "800-555-0199", "latitude": "40.7112", "longitude": "-74.0055",
    "valet_response_time_minutes": 15, "luggage_response_time_minutes": 10, "check_out_time_increment_minutes": 30,
    "room_attributes": [{"id": "7", "name": "High floor"}],
    "points_of_interest": [{"name": "Lobby"}]
})");

TEST_F(RecordJsonMappingTest, PropertyReadsEveryKeyAndKeyPath) {
    std::string error;
    auto property = recordFromJson<OSTProperty>(fullProperty, &error);
    ASSERT_TRUE(property.has_value()) << error;
    EXPECT_EQ(property->tesselCode, "NYCMH");
    EXPECT_EQ(property->name, "Ostrel Midtown");
    EXPECT_EQ(property->zip, "10038");
    EXPECT_EQ(property->hotelWebsiteURL, "https://example.com/nycmh");
    EXPECT_EQ(property->defaultCheckInTime, "03:00 PM");
    EXPECT_EQ(property->defaultCheckOutTime, "12:00 PM");
    EXPECT_TRUE(property->isRequestAnItemEnabled);
    EXPECT_FALSE(property->isOrderMealEnabled);
    EXPECT_TRUE(property->isTransportationEnabled);
    EXPECT_TRUE(property->isValetServiceEnabled);
    EXPECT_TRUE(property->isHotelInformationEnabled);
    EXPECT_TRUE(property->isContactHotelEnabled);
    EXPECT_TRUE(property->isLuggageAssistanceEnabled);
    EXPECT_TRUE(property->isUberEnabled);
    EXPECT_EQ(property->email, "desk@example.com");
    EXPECT_EQ(property->smsPhoneNumber, "+12125550101");
    EXPECT_EQ(property->phoneNumber, "212-555-0100");
    EXPECT_EQ(property->regionalPhoneNumber, "800-555-0199");
    EXPECT_EQ(property->latitude, "40.7112");
    EXPECT_EQ(property->longitude, "-74.0055");
    EXPECT_EQ(property->valetResponseTimeMinutes, 15);
    EXPECT_EQ(property->luggageResponseTimeMinutes, 10);
    EXPECT_EQ(property->checkOutTimeIncrementMinutes, 30);
    EXPECT_EQ(OSTProperty::fieldTable().size(), 28u);
}

TEST_F(RecordJsonMappingTest, MissingFeatureObjectsSwitchEveryFeatureOff) {
    // The walk along a key path ends quietly when a step is missing, null or not an object. A
    // number or text in place of the features object therefore counts as absent and is no error.
    for (const char* text :
         {R"({"tessel_code": "A"})", R"({"tessel_code": "A", "qln": {}})",
          R"({"tessel_code": "A", "qln": null})", R"({"tessel_code": "A", "qln": {"features": 3}})",
          R"({"tessel_code": "A", "qln": "features"})"}) {
        auto property = recordFromJson<OSTProperty>(json::parse(text));
        ASSERT_TRUE(property.has_value()) << text;
        EXPECT_FALSE(property->isRequestAnItemEnabled || property->isOrderMealEnabled ||
                     property->isTransportationEnabled || property->isValetServiceEnabled ||
                     property->isHotelInformationEnabled || property->isContactHotelEnabled ||
                     property->isLuggageAssistanceEnabled || property->isUberEnabled)
            << text;
        // A plain integer has no unset state and stays 0, while an optional one stays empty.
        EXPECT_EQ(property->checkOutTimeIncrementMinutes, 0);
        EXPECT_FALSE(property->valetResponseTimeMinutes.has_value());
        EXPECT_FALSE(property->phoneNumber.has_value());
    }
    // No tessel_code is given here and the record still maps, so a record without its identifier
    // has to be expected by callers.
    auto onlyUber =
        recordFromJson<OSTProperty>(json::parse(R"({"qln": {"features": {"uber_enabled": true}}})"));
    ASSERT_TRUE(onlyUber.has_value());
    EXPECT_TRUE(onlyUber->isUberEnabled);
    EXPECT_FALSE(onlyUber->isTransportationEnabled);
}

TEST_F(RecordJsonMappingTest, WrongTypedValueIsAMappingError) {
    struct Case {
        const char* object;
        const char* key;
    };
    // A single bad value costs the whole record. Text is accepted for a number only if all of it
    // is one, which rules out "15 minutes" and "1,5", and for a nested value the error gives the
    // full dotted path.
    for (const Case& c :
         {Case{R"({"tessel_code": true})", "tessel_code"},
          Case{R"({"tessel_code": {"code": "NYCMH"}})", "tessel_code"},
          Case{R"({"valet_response_time_minutes": "15 minutes"})", "valet_response_time_minutes"},
          Case{R"({"valet_response_time_minutes": "1,5"})", "valet_response_time_minutes"},
          Case{R"({"qln": {"features": {"uber_enabled": "yes"}}})", "qln.features.uber_enabled"},
          Case{R"({"check_out_time_increment_minutes": [30]})", "check_out_time_increment_minutes"}}) {
        std::string error;
        EXPECT_FALSE(recordFromJson<OSTProperty>(json::parse(c.object), &error).has_value()) << c.object;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
    // A record can only come from an object, so an array fails before any field is looked at, and
    // the error still has to say something.
    std::string error;
    EXPECT_FALSE(recordFromJson<OSTProperty>(json::array(), &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST_F(RecordJsonMappingTest, ListSkipsOnlyTheElementsThatDoNotMap) {
    json items = json::parse(R"([{"code": "A1", "name": "Towel"}, {"code": "B2", "max_order": 3}])");
    auto mapped = recordsFromJson<OSTItem>(items);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(mapped->size(), 2u);
    EXPECT_EQ((*mapped)[0].code, "A1");
    EXPECT_EQ((*mapped)[1].maxOrder, 3);

    // After the insertion and the append the list is A1, C3, B2, 5. C3 has a bad max_order and 5
    // is no object, so the elements skipped are numbers 1 and 3, counted from zero in the incoming
    // list.
    items.insert(items.begin() + 1, json::parse(R"({"code": "C3", "max_order": "many"})"));
    items.push_back(5);
    std::string error;
    std::vector<std::string> skipped;
    mapped = recordsFromJson<OSTItem>(items, &error, &skipped);
    ASSERT_TRUE(mapped.has_value());
    ASSERT_EQ(mapped->size(), 2u);
    EXPECT_EQ((*mapped)[0].code, "A1");
    EXPECT_EQ((*mapped)[1].code, "B2");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_NE(skipped[0].find("element 1"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[0].find("max_order"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[1].find("element 3"), std::string::npos) << skipped[1];
    // Skipped elements are reported only in their own list. The error text is kept for a failure
    // of the whole call.
    EXPECT_TRUE(error.empty());

    // Something that is not a list fails outright, whereas an empty list succeeds with no records,
    // so callers can tell the two apart.
    EXPECT_FALSE(recordsFromJson<OSTItem>(json::object(), &error).has_value());
    EXPECT_NE(error.find("Expected a list"), std::string::npos);
    EXPECT_TRUE(recordsFromJson<OSTItem>(json::array())->empty());
}

// The service sometimes writes identifiers as numbers and counts as texts; both read as meant.
TEST_F(RecordJsonMappingTest, NumbersAndTextsAreReadAcrossTypes) {
    auto room =
        recordFromJson<OSTRoom>(json::parse(R"({"room_number": 1203, "room_attribute_ids": ["7", 9]})"));
    ASSERT_TRUE(room.has_value());
    EXPECT_EQ(room->roomNumber, "1203");
    EXPECT_EQ(room->roomAttributeIds, (std::vector<std::string>{"7", "9"}));

    auto item = recordFromJson<OSTItem>(json::parse(R"({"code": 42, "max_order": "3"})"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->code, "42");
    EXPECT_EQ(item->maxOrder, 3);

    auto reservation = recordFromJson<OSTReservation>(json::parse(R"({"reservation_id": 981234567890})"));
    ASSERT_TRUE(reservation.has_value());
    EXPECT_EQ(reservation->reservationId, "981234567890");

    struct Case {
        const char* value;
        const char* text;
    };
    for (const Case& c : {Case{"-7", "-7"}, Case{"18446744073709551615", "18446744073709551615"},
                          Case{"40.1", "40.1"}, Case{"305.0", "305"}, Case{"1e3", "1000"}}) {
        auto mapped = recordFromJson<OSTItem>(json::parse(fmt::format(R"({{"code": {}}})", c.value)));
        ASSERT_TRUE(mapped.has_value()) << c.value;
        EXPECT_EQ(mapped->code, c.text) << c.value;
    }
}

TEST_F(RecordJsonMappingTest, NumbersOutsideAnIntegerFieldsRangeAreFieldErrors) {
    const std::string hundredDigits(100, '4');
    for (const std::string& value :
         {std::string("1") + hundredDigits, std::string("1e300"), std::string("-1e19"), std::string("9.3e18"),
          std::string("18446744073709551615"), "\"" + hundredDigits + "\"", std::string("\"-1e30\"")}) {
        std::string error;
        EXPECT_FALSE(
            recordFromJson<OSTItem>(json::parse(R"({"max_order": )" + value + "}"), &error).has_value())
            << value;
        EXPECT_NE(error.find("max_order"), std::string::npos) << error;
    }
    // A 32-bit field takes only 32-bit values.
    std::string error;
    EXPECT_FALSE(recordFromJson<OSTProperty>(
                     json::parse(R"({"check_out_time_increment_minutes": 4294967296})"), &error)
                     .has_value());
    EXPECT_NE(error.find("check_out_time_increment_minutes"), std::string::npos) << error;

    auto edge = recordFromJson<OSTItem>(json::parse(R"({"max_order": -9.2e18})"));
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->maxOrder, int64_t(-9200000000000000000));
    EXPECT_EQ(recordFromJson<OSTItem>(json::parse(R"({"max_order": 2.9})"))->maxOrder, 2);
    EXPECT_EQ(recordFromJson<OSTItem>(json::parse(R"({"max_order": "-2.9"})"))->maxOrder, -2);
}

TEST_F(RecordJsonMappingTest, RoomNumberNullOrAbsentIsNoRoomNumber) {
    // value() throws when the mapping fails, so a broken case ends the test instead of comparing
    // an empty record.
    auto room = [](const char* text) { return recordFromJson<OSTRoom>(json::parse(text)).value(); };
    EXPECT_FALSE(room(R"({"room_number": null})").hasRoomNumber());
    EXPECT_FALSE(room(R"({"type": "King"})").hasRoomNumber());
    // Empty text still counts as a room number; only null or a missing key means there is none.
    EXPECT_TRUE(room(R"({"room_number": ""})").hasRoomNumber());

    OSTRoom full = room(R"({"type": "King", "room_number": "1203", "description": "Corner", "image": "k.png",
                            "room_attribute_ids": ["7", "9"], "roomAttributes": [{"id": "7"}]})");
    EXPECT_EQ(full.roomNumber, "1203");
    EXPECT_EQ(full.roomDescription, "Corner");
    EXPECT_EQ(full.imageUrl, "k.png");
    EXPECT_EQ(full.roomAttributeIds, (std::vector<std::string>{"7", "9"}));
    // The input has a key with exactly this field's name, yet the field stays empty: the mapping
    // does not fill it.
    EXPECT_TRUE(full.roomAttributes.empty());
    // Null is fine for a whole field but not inside a list of texts, where it fails the record.
    EXPECT_FALSE(recordFromJson<OSTRoom>(json::parse(R"({"room_attribute_ids": ["7", null]})")).has_value());
}

TEST_F(RecordJsonMappingTest, ReservationDatesAreReadAsLocalTime) {
    // The Z at the end of checkin_eligible is not treated as UTC. 15:00 is taken as New York time
    // and gives 1425240000, where UTC would give 1425222000, five hours earlier.
    auto reservation = recordFromJson<OSTReservation>(json::parse(R"({
        "reservation_id": "R1", "checkin_date": "2015-03-05", "checkout_date": "2015-03-07",
        "num_nights": 2, "is_checked_in": true,
        "checkin_eligible": "2015-03-01T15:00:00Z", "checkout_eligible": "not a date"})"));
    ASSERT_TRUE(reservation.has_value());
    EXPECT_EQ(reservation->checkInDateRaw, "2015-03-05");
    EXPECT_EQ(reservation->checkinEligible, Date::fromSeconds(march1At1500));
    // A date that cannot be read leaves its field unset and lets the record through, unlike a bad
    // number or flag.
    EXPECT_FALSE(reservation->checkoutEligible.has_value());
    EXPECT_EQ(reservation->checkInDate(), Date::fromSeconds(march5Midnight));
    EXPECT_EQ(reservation->nightsCount, 2);
    EXPECT_FALSE(reservation->guestsCount.has_value());
    EXPECT_TRUE(reservation->isCheckedIn);
    EXPECT_FALSE(reservation->doNotMove);
}

TEST_F(RecordJsonMappingTest, ABookedCheckOutAndTaxiAreReadWhenSentAndOlderAnswersStillMap) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<Date> checkOut;
        std::optional<Date> taxi;
    };
    for (const Case& c : {
             Case{"an older answer without them", R"({"reservation_id": "R1", "status": "DUE_OUT"})",
                  std::nullopt, std::nullopt},
             Case{"a check-out booked for later",
                  R"({"reservation_id": "R1", "booked_checkout_time": "2015-03-01T15:00:00Z"})",
                  Date::fromSeconds(march1At1500), std::nullopt},
             Case{"with its taxi a quarter later",
                  R"({"reservation_id": "R1", "booked_checkout_time": "2015-03-01T15:00:00Z",
                      "booked_taxi_pickup_time": "2015-03-01T15:15:00Z"})",
                  Date::fromSeconds(march1At1500), Date::fromSeconds(march1At1500 + 900)},
             Case{"a null time is none", R"({"reservation_id": "R1", "booked_checkout_time": null})",
                  std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        auto reservation = recordFromJson<OSTReservation>(json::parse(c.json));
        ASSERT_TRUE(reservation.has_value());
        EXPECT_EQ(reservation->bookedCheckOutTime, c.checkOut);
        EXPECT_EQ(reservation->bookedTaxiPickupTime, c.taxi);
        EXPECT_EQ(reservation->hasBookedCheckOut(), c.checkOut.has_value());
    }
}

TEST_F(RecordJsonMappingTest, AccountReadsItsDayAsLocalMidnight) {
    auto account = recordFromJson<OSTVYAccount>(json::parse(R"({
        "total_points": 12500, "num_stays_ytd": 3, "num_nights_ytd": 7, "tier": "Gold", "name": "Ana Diaz",
        "vy_number": "1234567", "last_updated_date": "2015-03-05"})"));
    ASSERT_TRUE(account.has_value());
    // Read as UTC, this day would begin at 19:00 on March 4 in New York and show as the wrong
    // date.
    EXPECT_EQ(account->lastUpdated, Date::fromSeconds(march5Midnight));
    EXPECT_EQ(account->totalPoints, 12500);
    EXPECT_EQ(account->nightsYTDCount, 7);
    EXPECT_EQ(account->vyNumber, "1234567");
}

TEST_F(RecordJsonMappingTest, EstimateNeverTakesAPriceFromTheTimeAnswer) {
    // The price is offered under three spellings and must be ignored under each, while "estimate"
    // fills the time.
    auto estimate = recordFromJson<OSTUberEstimate>(json::parse(R"({
        "product_id": "p1", "display_name": "uberX", "estimate": 240,
        "price_estimate": "$10-14", "priceEstimate": "$10-14", "estimate_price": "$10-14"})"));
    ASSERT_TRUE(estimate.has_value());
    EXPECT_EQ(estimate->timeEstimate, 240);
    EXPECT_EQ(estimate->displayName, "uberX");
    EXPECT_FALSE(estimate->priceEstimate.has_value());
}

TEST_F(RecordJsonMappingTest, ItemRequestLooksUpUnmappedFieldsUnderTheirOwnNames) {
    // A field with no service key of its own is looked up under its member name. That is why
    // tessel_code is passed over here, while tesselCode is read in the second half of the test.
    // The nested item object is not read either.
    auto fromService = recordFromJson<OSTItemRequest>(json::parse(R"({
        "item_code": "A1", "status": "Delivered", "quantity": 2, "display_order": 1,
        "tessel_code": "NYCMH", "reservation_name_id": "N1", "item": {"code": "A1"}})"));
    ASSERT_TRUE(fromService.has_value());
    EXPECT_EQ(fromService->itemCode, "A1");
    EXPECT_EQ(fromService->quantity, 2);
    EXPECT_FALSE(fromService->tesselCode.has_value());
    EXPECT_FALSE(fromService->reservationNameId.has_value());
    EXPECT_FALSE(fromService->item.code.has_value());

    auto ownNames =
        recordFromJson<OSTItemRequest>(json::parse(R"({"tesselCode": "NYCMH", "reservationNameId": "N1"})"));
    ASSERT_TRUE(ownNames.has_value());
    EXPECT_EQ(ownNames->tesselCode, "NYCMH");
    EXPECT_EQ(ownNames->reservationNameId, "N1");
}

TEST_F(RecordJsonMappingTest, NestedListsOfTheServiceAreNotFields) {
    // The item_codes list has no field to go to, and such extra keys are ignored without an error.
    auto category = recordFromJson<OSTCategory>(
        json::parse(R"({"tessel_code": "NYCMH", "name": "Bath", "display_order": 2, "item_codes": ["A1"]})"));
    ASSERT_TRUE(category.has_value());
    EXPECT_EQ(category->displayOrder, 2);
    auto attribute = recordFromJson<OSTRoomAttribute>(json::parse(R"({"id": "7", "name": "High floor"})"));
    ASSERT_TRUE(attribute.has_value());
    EXPECT_EQ(attribute->roomAttributeId, "7");
    EXPECT_FALSE(attribute->tesselCode.has_value());
    auto place =
        recordFromJson<OSTPointOfInterest>(json::parse(R"({"name": "Lobby", "radius_meters": 50.7})"));
    ASSERT_TRUE(place.has_value());
    // The radius is a whole number, so 50.7 is cut to 50 and not rounded to 51.
    EXPECT_EQ(place->radiusMeters, 50);
}

}  // namespace
}  // namespace ost
