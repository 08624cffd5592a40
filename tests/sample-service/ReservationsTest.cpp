/*
 * Tests what signed-in guests can read about stays, accounts and properties, and what the service
 * records about preferences and devices. Requests go through the harness, with a session from a
 * member or a confirmation sign-in deciding what is visible. Some tests then look directly into
 * the service's activity log and device registry to see what a request left behind. The expected
 * dates and identifiers come from the demo data as seen on 2026-03-10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

std::set<std::string> keysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.insert(key);
    }
    return keys;
}

// Indexes the stays so the checks do not depend on their order in the answer. A repeated
// identifier would overwrite the earlier stay and shrink the map, which the size check in the
// caller can notice.
std::map<std::string, nlohmann::json> byNameId(const nlohmann::json& reservations) {
    std::map<std::string, nlohmann::json> found;
    for (const auto& reservation : reservations) {
        found[reservation["reservation_name_id"].get<std::string>()] = reservation;
    }
    return found;
}

}  // namespace

TEST(ReservationsTest, TheMemberSeesEveryKindOfStayDatedAroundToday) {
    SampleServiceHarness service;
    auto answer = service.get("/v1/reservations", service.signInMember());
    ASSERT_EQ(answer.status, 200);
    ASSERT_TRUE(answer.body.is_array());
    auto stays = byNameId(answer.body);
    ASSERT_EQ(stays.size(), 6u);

    // The full set of permitted keys, not of required ones: a stay may leave some out, as the
    // first one does with its room number.
    const std::set<std::string> recordKeys{"tessel_code",         "reservation_id", "reservation_name_id",
                                           "checkin_date",        "checkout_date",  "cancellation_policy",
                                           "confirmation_number", "num_nights",     "num_guests",
                                           "num_rooms",           "guest_name",     "room_preferences",
                                           "property_image_url",  "status",         "is_checked_in",
                                           "room_number",         "is_multipage",   "checkin_eligible",
                                           "checkout_eligible",   "do_not_move"};
    for (const auto& [id, stay] : stays) {
        auto keys = keysOf(stay);
        // Tests that the stay's keys are a subset of the permitted ones. std::includes needs both
        // ranges sorted, which std::set provides.
        EXPECT_TRUE(std::includes(recordKeys.begin(), recordKeys.end(), keys.begin(), keys.end()))
            << stay.dump();
    }

    // The statuses fit a today of 2026-03-10. This stay arrives that day and leaves on the 12th,
    // hence two nights. The one in house arrived on the 8th, the one due out leaves on the 10th,
    // and 5512005 begins two weeks later.
    const auto& dueIn = stays["5512001"];
    EXPECT_EQ(dueIn["status"], "DUE_IN");
    EXPECT_EQ(dueIn["is_checked_in"], false);
    EXPECT_EQ(dueIn["checkin_date"], "2026-03-10");
    EXPECT_EQ(dueIn["checkout_date"], "2026-03-12");
    EXPECT_EQ(dueIn["num_nights"], 2);
    // Local wall-clock time with a literal Z, as the app reads it; in Denver this is 16:00 UTC.
    EXPECT_EQ(dueIn["checkin_eligible"], "2026-03-10T09:00:00Z");
    // No room is assigned yet, and the key is then left out altogether, not sent as null.
    EXPECT_FALSE(dueIn.contains("room_number"));

    EXPECT_EQ(stays["5512002"]["do_not_move"], true);
    EXPECT_EQ(stays["5512002"]["status"], "DUE_IN");
    EXPECT_EQ(stays["5512002"]["room_number"], "214");

    EXPECT_EQ(stays["5512003"]["status"], "IN_HOUSE");
    EXPECT_EQ(stays["5512003"]["is_checked_in"], true);
    EXPECT_EQ(stays["5512003"]["checkin_date"], "2026-03-08");

    EXPECT_EQ(stays["5512004"]["status"], "DUE_OUT");
    EXPECT_EQ(stays["5512004"]["checkout_date"], "2026-03-10");
    EXPECT_EQ(stays["5512004"]["checkout_eligible"], "2026-03-10T06:00:00Z");

    EXPECT_EQ(stays["5512005"]["checkin_date"], "2026-03-24");
    EXPECT_EQ(stays["5512006"]["is_multipage"], true);
}

TEST(ReservationsTest, AConfirmationSignInSeesOnlyThatReservationAndNoAccount) {
    SampleServiceHarness service;
    auto session = service.signInGuest();
    auto answer = service.get("/v1/reservations", session);
    ASSERT_EQ(answer.status, 200);
    ASSERT_EQ(answer.body.size(), 1u);
    EXPECT_EQ(answer.body[0]["reservation_name_id"], "6630001");
    EXPECT_EQ(answer.body[0]["guest_name"], "Jonah Whitfield");

    // The session is valid, so this is not a 401: a confirmation sign-in simply has no account to
    // summarise.
    EXPECT_EQ(service.get("/v1/vy/summary", session).status, 404);
}

TEST(ReservationsTest, TheMembersAccountSummaryCarriesTheAccountKeys) {
    SampleServiceHarness service;
    auto answer = service.get("/v1/vy/summary", service.signInMember());
    ASSERT_EQ(answer.status, 200);
    // Compares for equality, unlike the check on stays, so a missing key fails as well as an extra
    // one.
    EXPECT_EQ(keysOf(answer.body), (std::set<std::string>{"total_points", "num_stays_ytd", "num_nights_ytd",
                                                          "tier", "name", "vy_number", "last_updated_date"}));
    EXPECT_EQ(answer.body["vy_number"], SampleServiceHarness::memberNumber);
    EXPECT_EQ(answer.body["last_updated_date"], "2026-03-09");
}

TEST(ReservationsTest, PropertySearchAnswersEachKnownCodeOnceWithItsFeaturesAttributesAndPlaces) {
    SampleServiceHarness service;
    auto session = service.signInMember();
    auto answer = service.send(
        "POST", "/v1/properties/search",
        nlohmann::json{{"search_type", "tessel_code"},
                       {"criteria", {{"tessel_codes", {"OSTHBR", "OSTMDW", "OSTCPR", "OSTHBR", "NOPE"}}}}},
        session);
    ASSERT_EQ(answer.status, 200);
    ASSERT_EQ(answer.body.size(), 3u);

    const auto& allOn = answer.body[0];
    EXPECT_EQ(allOn["tessel_code"], "OSTHBR");
    for (const auto& [name, on] : allOn["qln"]["features"].items()) {
        EXPECT_EQ(on, true) << name;
    }
    // The count also keeps the loop above honest, since an empty feature list would pass it
    // without checking anything.
    EXPECT_EQ(allOn["qln"]["features"].size(), 8u);
    EXPECT_GE(allOn["room_attributes"].size(), 3u);
    EXPECT_EQ(keysOf(allOn["room_attributes"][0]), (std::set<std::string>{"id", "name", "display_order"}));
    EXPECT_EQ(keysOf(allOn["points_of_interest"][0]),
              (std::set<std::string>{"name", "latitude", "longitude", "radius_meters"}));
    for (const auto& [name, on] : answer.body[1]["qln"]["features"].items()) {
        EXPECT_EQ(on, false) << name;
    }
    // Collects the distinct values. A size of 2 means the third property has at least one feature
    // on and at least one off.
    std::set<bool> mixed;
    for (const auto& [name, on] : answer.body[2]["qln"]["features"].items()) {
        mixed.insert(on.get<bool>());
    }
    EXPECT_EQ(mixed.size(), 2u);

    // An empty list of codes is a valid search that finds nothing, so it gives 200 with an empty
    // array and not 400.
    auto empty = service.send("POST", "/v1/properties/search",
                              nlohmann::json{{"search_type", "tessel_code"},
                                             {"criteria", {{"tessel_codes", nlohmann::json::array()}}}},
                              session);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, nlohmann::json::array());
}

TEST(ReservationsTest, MalformedPropertySearchesAre400) {
    SampleServiceHarness service;
    auto session = service.signInMember();
    // In turn: an unsupported search type, a bare string where a list belongs, numbers in place of
    // codes, and no criteria at all.
    for (const auto& body :
         {nlohmann::json{{"search_type", "name"}, {"criteria", {{"tessel_codes", {"OSTHBR"}}}}},
          nlohmann::json{{"search_type", "tessel_code"}, {"criteria", {{"tessel_codes", "OSTHBR"}}}},
          nlohmann::json{{"search_type", "tessel_code"}, {"criteria", {{"tessel_codes", {1, 2}}}}},
          nlohmann::json{{"search_type", "tessel_code"}}}) {
        auto answer = service.send("POST", "/v1/properties/search", body, session);
        EXPECT_EQ(answer.status, 400) << body.dump();
        EXPECT_TRUE(answer.body["error"].is_string());
    }
}

TEST(ReservationsTest, NotificationPreferencesAndDeviceRegistrationsAreRecorded) {
    SampleServiceHarness service;
    auto session = service.signInMember();
    auto preferences =
        nlohmann::json{{"welcome", true}, {"checkInCheckOut", false}, {"serviceRequests", true}};
    EXPECT_EQ(service.send("PUT", "/v1/notifications/preferences", preferences, session).status, 200);
    EXPECT_EQ(
        service.send("PUT", "/v1/notifications/preferences", nlohmann::json{{"welcome", "yes"}}, session)
            .status,
        400);
    EXPECT_EQ(service.send("PUT", "/v1/notifications/preferences", preferences).status, 401);

    auto registration = nlohmann::json{{"device_type", "iOS"}, {"device_token", "0a1b2c3d4e5f"}};
    // Sent without a session and still accepted, whereas the preferences above need one. The token
    // must be hex, and a token that is not gives 422.
    EXPECT_EQ(service.send("POST", "/v1/notifications/registration", registration).status, 200);
    registration["device_token"] = "not hex";
    EXPECT_EQ(service.send("POST", "/v1/notifications/registration", registration).status, 422);

    // Three preference changes were sent, but the 400 and the 401 must leave no entry, so one
    // remains. The device log below works the same way, with one accepted token out of two.
    auto recorded = service.server().activity().entries("notification preferences");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["guest"], "liora");
    EXPECT_EQ(recorded[0]["checkInCheckOut"], false);
    auto devices = service.server().activity().entries("device registration");
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["device_token"], "0a1b2c3d4e5f");
}

// The same token is registered first without a session and then by the member. The registry must
// keep a single device, now tied to the member, while the activity log keeps both events and marks
// the second as a replacement.
TEST(ReservationsTest, ARegistrationReplacesTheDevicesPreviousOneAndOverlongFieldsAre422) {
    SampleServiceHarness service;
    auto registration = nlohmann::json{{"device_type", "iOS"}, {"device_token", "0a1b2c3d4e5f"}};
    EXPECT_EQ(service.send("POST", "/v1/notifications/registration", registration).status, 200);
    auto session = service.signInMember();
    EXPECT_EQ(service.send("POST", "/v1/notifications/registration", registration, session).status, 200);
    EXPECT_EQ(service.server().devices().count(), 1u);
    EXPECT_EQ(service.server().devices().find("0a1b2c3d4e5f")->guestId, "liora");
    auto recorded = service.server().activity().entries("device registration");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1]["replaced"], true);

    struct Case {
        std::string deviceType;
        std::string token;
        int status;
    };
    // A device type may have up to 32 characters and a token up to 512 hex digits. The first case
    // sits on both bounds at once, and the others break one rule each. The overlong token has 514
    // digits, so its count stays even and only the length is at fault.
    for (const auto& [deviceType, token, status] : std::vector<Case>{
             {std::string(32, 'a'), std::string(512, 'f'), 200},
             {std::string(33, 'a'), "0a1b", 422},
             {"", "0a1b", 422},
             {"iOS", std::string(514, 'f'), 422},
         }) {
        SCOPED_TRACE(deviceType.size());
        auto body = nlohmann::json{{"device_type", deviceType}, {"device_token", token}};
        EXPECT_EQ(service.send("POST", "/v1/notifications/registration", body).status, status)
            << token.size();
    }
    // The device from the start of the test plus the one accepted case. The refused registrations
    // must not add any.
    EXPECT_EQ(service.server().devices().count(), 2u);
}

// Writes five entries more than the log keeps, alternating between two kinds, to show that the
// limit applies to the log as a whole and not to each kind.
TEST(ReservationsTest, OnlyTheMostRecentActivityIsKept) {
    ActivityLog log;
    for (std::size_t i = 0; i < ActivityLog::entriesKept + 5; ++i) {
        log.record(i % 2 == 0 ? "even" : "odd", {{"index", i}});
    }
    auto even = log.entries("even");
    auto odd = log.entries("odd");
    EXPECT_EQ(even.size() + odd.size(), ActivityLog::entriesKept);
    // Indices 0 to 4 have been dropped, so the oldest entry kept is 5, which is odd, and the first
    // even one is 6.
    EXPECT_EQ(even.front()["index"], 6);
    // The last index written is entriesKept + 4. With an even entriesKept that entry is even, so
    // the newest odd one is the entry just before it.
    EXPECT_EQ(odd.back()["index"], ActivityLog::entriesKept + 3);
}

}  // namespace ost::sample::test
