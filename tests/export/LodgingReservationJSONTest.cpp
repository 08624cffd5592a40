#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "StayExportFixtures.h"
#include "export/OSTLodgingReservationJSON.h"
#include "export/OSTStayShareText.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

using nlohmann::json;

std::set<std::string> keysOf(const json& object) {
    std::set<std::string> keys;
    for (auto item = object.begin(); item != object.end(); ++item) {
        keys.insert(item.key());
    }
    return keys;
}

// The schema.org shape mail programs read: each node typed, each property of the type it names.
void expectLodgingReservationShape(const json& reservation) {
    EXPECT_EQ(reservation["@context"], "https://schema.org");
    EXPECT_EQ(reservation["@type"], "LodgingReservation");
    EXPECT_EQ(keysOf(reservation),
              (std::set<std::string>{"@context", "@type", "reservationNumber", "reservationStatus",
                                     "underName", "reservationFor", "checkinTime", "checkoutTime"}));
    EXPECT_TRUE(reservation["reservationNumber"].is_string());
    EXPECT_EQ(reservation["underName"]["@type"], "Person");
    EXPECT_TRUE(reservation["underName"]["name"].is_string());
    const json& hotel = reservation["reservationFor"];
    EXPECT_EQ(hotel["@type"], "LodgingBusiness");
    EXPECT_TRUE(hotel["name"].is_string());
    EXPECT_EQ(hotel["address"]["@type"], "PostalAddress");
    for (const char* part : {"streetAddress", "addressLocality", "addressRegion", "postalCode"}) {
        EXPECT_TRUE(hotel["address"][part].is_string()) << part;
    }
    if (hotel.contains("geo")) {
        EXPECT_EQ(hotel["geo"]["@type"], "GeoCoordinates");
        EXPECT_TRUE(hotel["geo"]["latitude"].is_number());
        EXPECT_TRUE(hotel["geo"]["longitude"].is_number());
    }
    std::regex dateTime(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}:\d{2}([+-]\d{2}:\d{2})?)?)");
    EXPECT_TRUE(std::regex_match(reservation["checkinTime"].get<std::string>(), dateTime));
    EXPECT_TRUE(std::regex_match(reservation["checkoutTime"].get<std::string>(), dateTime));
}

class LodgingReservationJSONTest : public ::testing::Test {
  protected:
    TestContext context{"America/New_York"};
};

TEST_F(LodgingReservationJSONTest, AStayWithItsZoneGivesEveryFieldWithTheOffset) {
    auto details = OSTStayExportDetails::forStay(exportedReservation(), exportedProperty());
    ASSERT_TRUE(details);
    json reservation = json::parse(OSTLodgingReservationJSON::jsonLdForStay(*details));
    expectLodgingReservationShape(reservation);
    EXPECT_EQ(reservation["reservationNumber"], "44172810");
    EXPECT_EQ(reservation["reservationStatus"], "https://schema.org/ReservationConfirmed");
    EXPECT_EQ(reservation["underName"]["name"], "Liora Castellan");
    EXPECT_EQ(reservation["reservationFor"]["name"], "Ostrel Harbourline Grand");
    EXPECT_EQ(reservation["reservationFor"]["telephone"], "(831) 555-0142");
    EXPECT_EQ(reservation["reservationFor"]["address"]["streetAddress"], "200 Lanternquay Walk");
    EXPECT_EQ(reservation["reservationFor"]["address"]["addressLocality"], "Port Calder");
    EXPECT_EQ(reservation["reservationFor"]["geo"]["latitude"], 36.9621);
    EXPECT_EQ(reservation["checkinTime"], "2027-01-04T15:00:00-08:00");
    EXPECT_EQ(reservation["checkoutTime"], "2027-01-06T11:00:00-08:00");
}

TEST_F(LodgingReservationJSONTest, TimesWithoutAZoneOrWithoutAClockTime) {
    struct Case {
        const char* name;
        std::optional<std::string> zone;
        std::optional<std::string> checkInTime;
        const char* expected;
    } cases[] = {
        {"zone on UTC in winter", "Europe/Lisbon", "15:00", "2027-01-04T15:00:00+00:00"},
        {"zone east of UTC", "Asia/Tokyo", "3:00 PM", "2027-01-04T15:00:00+09:00"},
        {"no zone", std::nullopt, "03:00 PM", "2027-01-04T15:00:00"},
        {"no time", "Asia/Tokyo", "whenever", "2027-01-04"},
    };
    for (const auto& c : cases) {
        OSTProperty hotel = exportedProperty();
        hotel.timeZone = c.zone;
        hotel.defaultCheckInTime = c.checkInTime;
        auto details = OSTStayExportDetails::forStay(exportedReservation(), hotel);
        ASSERT_TRUE(details) << c.name;
        json reservation = json::parse(OSTLodgingReservationJSON::jsonLdForStay(*details));
        expectLodgingReservationShape(reservation);
        EXPECT_EQ(reservation["checkinTime"], c.expected) << c.name;
    }
}

TEST_F(LodgingReservationJSONTest, AHostileNameCannotEndTheScriptItSitsIn) {
    OSTProperty hotel = exportedProperty();
    hotel.name = "</script><script>alert(1)</script> & \"Co\"";
    auto details = OSTStayExportDetails::forStay(exportedReservation(), hotel);
    ASSERT_TRUE(details);
    std::string text = OSTLodgingReservationJSON::jsonLdForStay(*details);
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(text.find('>'), std::string::npos);
    json reservation = json::parse(text);
    expectLodgingReservationShape(reservation);
    EXPECT_EQ(reservation["reservationFor"]["name"], *hotel.name);
}

TEST_F(LodgingReservationJSONTest, TheShareTextNamesTheHotelDaysTimesAndNumber) {
    auto details = OSTStayExportDetails::forStay(exportedReservation(), exportedProperty());
    ASSERT_TRUE(details);
    EXPECT_EQ(OSTStayShareText::textForStay(*details),
              "Ostrel Harbourline Grand\n"
              "200 Lanternquay Walk\n"
              "Port Calder, CA 95061\n"
              "Check-in: Mon, Jan 04, 2027, 3:00\u00a0pm\n"
              "Check-out: Wed, Jan 06, 2027, 11:00\u00a0am\n"
              "Confirmation number: 44172810\n");
}

TEST_F(LodgingReservationJSONTest, ControlCharactersLeaveAndNewlinesStay) {
    EXPECT_EQ(ost_exportableText("a\r\nb\rc\x01\x7f"
                                 "d\xff"
                                 "e\u2028f"),
              "a\nb\ncd\uFFFDef");
    EXPECT_EQ(ost_exportableText(std::string(600, 'x')).size(), 500u);
}

}  // namespace
}  // namespace ost::test
