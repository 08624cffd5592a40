#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "StayExportFixtures.h"
#include "export/OSTStayCalendarFile.h"
#include "export/OSTStayExportDetails.h"
#include "support/TemporaryFolder.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

using nlohmann::json;

constexpr Date kStamp = Date::fromSeconds(1798790400);  // 2027-01-01 08:00 UTC

// The file as python3-icalendar reads it (tests/export/read-ics.py).
json readByIndependentParser(const std::string& ics) {
    TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "stay.ics";
    std::ofstream(file, std::ios::binary) << ics;
    std::string command = std::string(OSTREL_DEBIAN_PYTHON) + " " + OSTREL_TEST_SOURCE_DIR +
                          "/export/read-ics.py " + file.string();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    auto parsed = json::parse(output, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "the reader failed on:\n" << ics;
    return parsed;
}

std::set<std::string> keysOf(const json& object) {
    std::set<std::string> keys;
    for (auto item = object.begin(); item != object.end(); ++item) {
        keys.insert(item.key());
    }
    return keys;
}

const std::set<std::string> kEventProperties{"UID",     "DTSTAMP",  "SEQUENCE",  "DTSTART",     "DTEND",
                                             "SUMMARY", "LOCATION", "GEO",       "DESCRIPTION", "STATUS",
                                             "TRANSP",  "alarms",   "components"};

class StayCalendarFileTest : public ::testing::Test {
  protected:
    TestContext context{"America/New_York"};

    std::string ics(const OSTReservation& stay, const OSTProperty& hotel,
                    const OSTStayBookings& bookings = {}, bool cancelled = false, int sequence = 0) {
        auto details = OSTStayExportDetails::forStay(stay, hotel, bookings);
        EXPECT_TRUE(details.has_value());
        details->cancelled = cancelled;
        details->sequence = sequence;
        return OSTStayCalendarFile::icsForStay(*details, kStamp);
    }
};

TEST_F(StayCalendarFileTest, AStayInTheHotelsZoneCarriesEveryFieldAndNothingElse) {
    json read = readByIndependentParser(ics(exportedReservation(), exportedProperty()));
    EXPECT_EQ(read["calendar"]["VERSION"], "2.0");
    EXPECT_EQ(read["calendar"]["METHOD"], "PUBLISH");
    EXPECT_EQ(read["calendar"]["PRODID"], "-//Ostrel//My Stay//EN");
    EXPECT_EQ(read["timezones"], json::array({"America/Los_Angeles"}));
    ASSERT_EQ(read["events"].size(), 1u);
    const json& event = read["events"][0];
    EXPECT_EQ(keysOf(event), kEventProperties);
    EXPECT_EQ(event["UID"], "stay-4f5354484252-35353132303031@mystay.ostrel.app");
    EXPECT_EQ(event["SEQUENCE"], "0");
    EXPECT_EQ(event["DTSTAMP"]["value"], "2027-01-01T08:00:00+00:00");
    EXPECT_EQ(event["DTSTART"]["value"], "2027-01-04T15:00:00-08:00");
    EXPECT_EQ(event["DTSTART"]["tzid"], "America/Los_Angeles");
    EXPECT_EQ(event["DTEND"]["value"], "2027-01-06T11:00:00-08:00");
    EXPECT_EQ(event["DTEND"]["tzid"], "America/Los_Angeles");
    EXPECT_EQ(event["SUMMARY"], "Ostrel Harbourline Grand");
    EXPECT_EQ(event["LOCATION"], "200 Lanternquay Walk\nPort Calder, CA 95061");
    EXPECT_EQ(event["GEO"], json::array({36.9621, -122.0231}));
    EXPECT_EQ(event["DESCRIPTION"], "Confirmation number: 44172810\nHotel phone: (831) 555-0142");
    EXPECT_EQ(event["STATUS"], "CONFIRMED");
    EXPECT_EQ(event["components"], json::array({"VALARM"}));
    ASSERT_EQ(event["alarms"].size(), 1u);
    EXPECT_EQ(event["alarms"][0]["ACTION"], "DISPLAY");
    // Six in the evening before a three o'clock arrival.
    EXPECT_EQ(event["alarms"][0]["TRIGGER"], "-PT21H");
    EXPECT_EQ(event["alarms"][0]["DESCRIPTION"], "Arriving tomorrow: Ostrel Harbourline Grand");
}

TEST_F(StayCalendarFileTest, WithoutAKnownZoneTheTimesFloat) {
    for (std::optional<std::string> zone :
         {std::optional<std::string>(), std::optional<std::string>("Mars/Olympus"),
          std::optional<std::string>("America/Los_Angeles\r\nX-INJECTED:1")}) {
        OSTProperty hotel = exportedProperty();
        hotel.timeZone = zone;
        std::string text = ics(exportedReservation(), hotel);
        json read = readByIndependentParser(text);
        EXPECT_TRUE(read["timezones"].empty()) << zone.value_or("none");
        const json& event = read["events"][0];
        EXPECT_EQ(event["DTSTART"]["value"], "2027-01-04T15:00:00");
        EXPECT_TRUE(event["DTSTART"]["floating"].get<bool>());
        EXPECT_TRUE(event["DTSTART"]["tzid"].is_null());
        EXPECT_EQ(text.find("INJECTED"), std::string::npos);
    }
}

TEST_F(StayCalendarFileTest, AHostileHotelNameStaysOneTextValue) {
    std::string arabic;
    for (int i = 0; i < 200; ++i) {
        arabic += "\u0641";  // two octets each: a fold at an odd octet would split one
    }
    OSTProperty hotel = exportedProperty();
    hotel.name = "The \"Grand\"; Hotel, Inc.\r\nATTACH:https://evil.example/x\nBEGIN:VALARM\\ " + arabic;
    hotel.address = "1 Quay;\nEND:VEVENT";
    hotel.latitude = "36.9;ATTACH:x";
    std::string text = ics(exportedReservation(), hotel);
    json read = readByIndependentParser(text);

    EXPECT_LE(read["folding"]["longest_line"].get<int>(), 75);
    EXPECT_TRUE(read["folding"]["whole_utf8_lines"].get<bool>());
    EXPECT_TRUE(read["folding"]["crlf_only"].get<bool>());
    ASSERT_EQ(read["events"].size(), 1u);
    const json& event = read["events"][0];
    EXPECT_EQ(event["SUMMARY"],
              "The \"Grand\"; Hotel, Inc.\nATTACH:https://evil.example/x\nBEGIN:VALARM\\ " + arabic);
    EXPECT_EQ(event["LOCATION"], "1 Quay;\nEND:VEVENT\nPort Calder, CA 95061");
    EXPECT_EQ(event.count("ATTACH"), 0u);
    EXPECT_EQ(event.count("GEO"), 0u);  // a latitude that is not a number is left out
    EXPECT_EQ(event["alarms"].size(), 1u);
    EXPECT_EQ(
        event["alarms"][0]["DESCRIPTION"],
        "Arriving tomorrow: The \"Grand\"; Hotel, Inc.\nATTACH:https://evil.example/x\nBEGIN:VALARM\\ " +
            arabic);
}

// python3-icalendar 4.0 reads an escaped backslash before "n" as a line break, so this one is
// checked on the text itself: the backslash is escaped, the newline is the two characters "\n".
TEST_F(StayCalendarFileTest, ABackslashBeforeAnNStaysABackslash) {
    OSTProperty hotel = exportedProperty();
    hotel.name = "C:\\new;\nline";
    std::string text = ics(exportedReservation(), hotel);
    EXPECT_NE(text.find("SUMMARY:C:\\\\new\\;\\nline\r\n"), std::string::npos) << text;
}

TEST_F(StayCalendarFileTest, BookingsEndTheEventAtTheBookedTimeAndNameTheTaxi) {
    OSTStayBookings bookings;
    bookings.checkOutTime = Date::fromSeconds(1799270100);    // 2027-01-06 13:15 in Los Angeles
    bookings.taxiPickupTime = Date::fromSeconds(1799271900);  // 13:45
    json read = readByIndependentParser(ics(exportedReservation(), exportedProperty(), bookings, false, 2));
    const json& event = read["events"][0];
    EXPECT_EQ(event["UID"], "stay-4f5354484252-35353132303031@mystay.ostrel.app");
    EXPECT_EQ(event["SEQUENCE"], "2");
    EXPECT_EQ(event["DTEND"]["value"], "2027-01-06T13:15:00-08:00");
    EXPECT_EQ(event["DESCRIPTION"],
              "Confirmation number: 44172810\nHotel phone: (831) 555-0142\n"
              "Taxi pick-up: Wed, Jan 06, 2027, 1:45\u00a0pm");
}

TEST_F(StayCalendarFileTest, ACancelledStayCancelsTheSameEvent) {
    json read = readByIndependentParser(ics(exportedReservation(), exportedProperty(), {}, true, 3));
    EXPECT_EQ(read["calendar"]["METHOD"], "CANCEL");
    const json& event = read["events"][0];
    EXPECT_EQ(event["UID"], "stay-4f5354484252-35353132303031@mystay.ostrel.app");
    EXPECT_EQ(event["SEQUENCE"], "3");
    EXPECT_EQ(event["STATUS"], "CANCELLED");
    EXPECT_TRUE(event["alarms"].empty());
}

TEST_F(StayCalendarFileTest, TheUidIsTheSameForTheSameReservationWhateverItsIdsHold) {
    OSTReservation stay = exportedReservation();
    std::string uid = OSTStayExportDetails::uidForReservation(stay);
    stay.guestName = "Someone Else";
    stay.checkOutDateRaw = "2027-01-09";
    EXPECT_EQ(OSTStayExportDetails::uidForReservation(stay), uid);
    stay.reservationNameId = "a;b\r\nc@d";
    std::string odd = OSTStayExportDetails::uidForReservation(stay);
    EXPECT_NE(odd, uid);
    EXPECT_EQ(odd.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-@."), std::string::npos);
}

TEST_F(StayCalendarFileTest, AStayWithoutUsableDaysIsNotExported) {
    for (const char* day : {"", "2027-1-4", "2027-13-01", "tomorrow", "2027-01-04T15:00"}) {
        OSTReservation stay = exportedReservation();
        stay.checkInDateRaw = day;
        EXPECT_FALSE(OSTStayExportDetails::forStay(stay, exportedProperty()).has_value()) << day;
    }
}

}  // namespace
}  // namespace ost::test
