#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

std::vector<std::string> roomNumbers(const nlohmann::json& rooms) {
    std::vector<std::string> numbers;
    for (const auto& room : rooms) {
        numbers.push_back(room["room_number"].get<std::string>());
    }
    return numbers;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Fetches the list anew on each call, so the result reflects the stay as it is now, including what
// a clock change brought about. An unknown stay gives null; reading ["status"] from that gives
// null again, so a comparison with a status fails instead of throwing.
nlohmann::json reservation(SampleServiceHarness& service, const std::string& session,
                           const std::string& nameId) {
    for (const auto& stay : service.get("/v1/reservations", session).body) {
        if (stay["reservation_name_id"] == nameId) {
            return stay;
        }
    }
    return nullptr;
}

// This stay is the member's and the next one the other guest's. Both are at the same property, so
// the two compete for the same rooms.
const std::string hbrStay = "/v1/properties/OSTHBR/reservations/5512001";
const std::string guestStay = "/v1/properties/OSTHBR/reservations/6630001";

}  // namespace

TEST(StayTest, CheckInTakesTheChosenRoomWhichIsThenNoLongerOffered) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto guest = service.signInGuest();

    auto rooms = service.get(hbrStay + "/rooms", member);
    ASSERT_EQ(rooms.status, 200);
    // The test takes the second room and needs others left over for the guest.
    ASSERT_GE(rooms.body.size(), 3u);
    for (const auto& room : rooms.body) {
        for (const auto& [key, value] : room.items()) {
            // The check goes one way: a key outside this set fails, while an absent one passes.
            EXPECT_TRUE(
                std::set<std::string>({"type", "room_number", "description", "image", "room_attribute_ids"})
                    .count(key))
                << key;
        }
    }
    // Taking the second room and not the first tells an honoured choice apart from a service that
    // simply hands out the first free room.
    std::string chosen = rooms.body[1]["room_number"];

    auto checkedIn =
        service.send("POST", hbrStay + "/checkin", nlohmann::json{{"room_number", chosen}}, member);
    ASSERT_EQ(checkedIn.status, 200) << checkedIn.body.dump();
    EXPECT_EQ(checkedIn.body["status"], "IN_HOUSE");
    EXPECT_EQ(checkedIn.body["is_checked_in"], true);
    EXPECT_EQ(checkedIn.body["room_number"], chosen);
    EXPECT_EQ(reservation(service, member, "5512001")["status"], "IN_HOUSE");

    EXPECT_FALSE(contains(roomNumbers(service.get(guestStay + "/rooms", guest).body), chosen));
    // The room exists but is occupied, which is a conflict with the present state, hence 409.
    EXPECT_EQ(
        service.send("POST", guestStay + "/checkin", nlohmann::json{{"room_number", chosen}}, guest).status,
        409);
    // The member's stay is already in house, so a second check-in is refused even without naming a
    // room.
    EXPECT_EQ(service.send("POST", hbrStay + "/checkin", std::string("{}"), member).status, 409);

    // Without a room number the service picks a free one.
    auto assigned = service.send("POST", guestStay + "/checkin", std::string("{}"), guest);
    ASSERT_EQ(assigned.status, 200);
    EXPECT_EQ(assigned.body["status"], "IN_HOUSE");
    EXPECT_TRUE(assigned.body["room_number"].is_string());
    EXPECT_NE(assigned.body["room_number"], chosen);
}

TEST(StayTest, AStayThatMustNotMoveIsOfferedAndGivenOnlyItsOwnRoom) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    const std::string stay = "/v1/properties/OSTMDW/reservations/5512002";
    EXPECT_EQ(roomNumbers(service.get(stay + "/rooms", member).body), std::vector<std::string>{"214"});
    // Asking for a different room than the fixed one is a conflict, 409, unlike the 422 that a
    // number such as "9999" gets in the next test.
    EXPECT_EQ(service.send("POST", stay + "/checkin", nlohmann::json{{"room_number", "216"}}, member).status,
              409);
    // An empty body counts as making no choice, just as "{}" does elsewhere.
    auto checkedIn = service.send("POST", stay + "/checkin", std::string(), member);
    ASSERT_EQ(checkedIn.status, 200);
    EXPECT_EQ(checkedIn.body["room_number"], "214");
}

TEST(StayTest, BadCheckInsAreRefusedWithoutChangingTheStay) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    struct Case {
        std::string body;
        int status;
    };
    // A body that cannot be parsed, is not an object or has a room number of the wrong type gets
    // 400. A readable request for a room that cannot be given, here "9999", gets 422.
    for (const auto& [body, status] : std::vector<Case>{{R"({"room_number": 1204})", 400},
                                                        {R"([])", 400},
                                                        {R"({"room_number": "9999"})", 422},
                                                        {R"({"room_number": )", 400}}) {
        auto answer = service.send("POST", hbrStay + "/checkin", body, member);
        EXPECT_EQ(answer.status, status) << body;
        EXPECT_TRUE(answer.body["error"].is_string()) << body;
    }
    // Read after all four refusals, so none of them may have moved the stay on.
    EXPECT_EQ(reservation(service, member, "5512001")["status"], "DUE_IN");
    // An upcoming stay is not due in.
    EXPECT_EQ(
        service.send("POST", "/v1/properties/OSTSKV/reservations/5512005/checkin", std::string("{}"), member)
            .status,
        409);
}

TEST(StayTest, StaysOfAnotherGuestAre403AndUnknownStaysAre404) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto guest = service.signInGuest();
    // A valid body, so that the refusals below cannot be put down to it.
    auto checkout = nlohmann::json{{"delay_minutes", 0}};
    // Each pair gives a signed-in guest the other one's stay. The session is good, so the answer
    // is 403 and not 401.
    for (const auto& [session, path] : std::vector<std::pair<std::string, std::string>>{
             {guest, "/v1/properties/OSTHBR/reservations/5512001"}, {member, guestStay}}) {
        EXPECT_EQ(service.get(path + "/rooms", session).status, 403) << path;
        EXPECT_EQ(service.send("POST", path + "/checkin", std::string("{}"), session).status, 403) << path;
        // Ownership is judged before the state of the stay: 5512001 is not due out and its owner
        // gets 409 for a check-out, but a stranger gets 403.
        EXPECT_EQ(service.send("PUT", path + "/checkout", checkout, session).status, 403) << path;
    }
    EXPECT_EQ(service.get("/v1/stays/5512003/folio", guest).status, 403);
    EXPECT_EQ(
        service.send("PUT", "/v1/properties/OSTCPR/reservations/5512003/checkout", checkout, guest).status,
        403);

    EXPECT_EQ(service.get("/v1/properties/OSTHBR/reservations/0000000/rooms", member).status, 404);
    // The stay exists and is the member's, but at OSTHBR. Under another property's path it counts
    // as unknown.
    EXPECT_EQ(service.get("/v1/properties/OSTSKV/reservations/5512001/rooms", member).status, 404);
    EXPECT_EQ(service.get("/v1/stays/0000000/folio", member).status, 404);
    EXPECT_EQ(reservation(service, guest, "6630001")["status"], "DUE_IN");
}

TEST(StayTest, AConfirmationSignInReachesOnlyItsOwnReservation) {
    SampleServiceHarness service;
    auto session = service
                       .send("POST", "/v1/session",
                             nlohmann::json{{"credentials_type", "confirmation"},
                                            {"credentials",
                                             {{"first_name", "Liora"},
                                              {"last_name", "Castellan"},
                                              {"confirmation_number", "44172810"}}},
                                            {"device_id", "TEST-DEVICE"}})
                       .body["session_id"]
                       .get<std::string>();
    EXPECT_EQ(service.get(hbrStay + "/rooms", session).status, 200);
    // A member sign-in can read this folio, as the folio test does. A confirmation sign-in covers
    // the one reservation its number belongs to.
    EXPECT_EQ(service.get("/v1/stays/5512003/folio", session).status, 403);
}

TEST(StayTest, CheckOutRecordsTheDelayAndEndsTheStayWhenItsTimeComes) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    const std::string dueOut = "/v1/properties/OSTSKV/reservations/5512004/checkout";

    auto scheduled = service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 45}}, member);
    ASSERT_EQ(scheduled.status, 200);
    EXPECT_EQ(scheduled.body["status"], "CHECKOUT_SCHEDULED");
    EXPECT_EQ(scheduled.body["delay_minutes"], 45);
    // The delay is added to the service's clock, which the harness starts at 10:00 on that day: 45
    // minutes give 10:45, and 60 give the 11:00 expected further down.
    EXPECT_EQ(scheduled.body["checkout_time"], "2026-03-10T10:45:00Z");
    // The answer says CHECKOUT_SCHEDULED, but the reservation itself stays DUE_OUT until the time
    // comes.
    EXPECT_EQ(reservation(service, member, "5512004")["status"], "DUE_OUT");
    auto recorded = service.server().activity().entries("check-out");
    // Stops the test here if the list is empty, before its first entry is read.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["delay_minutes"], 45);

    // Lands exactly on the scheduled time, so reaching it is enough; it need not have passed.
    service.clock().advance(std::chrono::minutes(45));
    auto after = reservation(service, member, "5512004");
    EXPECT_EQ(after["status"], "CHECKED_OUT");
    EXPECT_EQ(after["is_checked_in"], false);
    EXPECT_EQ(service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 0}}, member).status, 409);
}

TEST(StayTest, TheReservationCarriesTheBookedCheckOutAndTaxiUntilTheGuestHasLeft) {
    SampleServiceHarness service;  // 10:00 in Denver
    auto member = service.signInMember();
    const std::string dueOut = "/v1/properties/OSTSKV/reservations/5512004/checkout";
    auto before = reservation(service, member, "5512004");
    EXPECT_FALSE(before.contains("booked_checkout_time"));
    EXPECT_FALSE(before.contains("booked_taxi_pickup_time"));

    // Twenty seconds into the minute: the whole minutes sent mean the minute chosen, 11:00.
    service.clock().advance(std::chrono::seconds(20));
    ASSERT_EQ(service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 60}}, member).status, 200);
    auto booked = reservation(service, member, "5512004");
    EXPECT_EQ(booked["booked_checkout_time"], "2026-03-10T11:00:00Z");
    EXPECT_FALSE(booked.contains("booked_taxi_pickup_time"));

    auto taxi = service.send("POST", "/v1/properties/OSTSKV/taxi_requests",
                             nlohmann::json{{"guest_name", "Liora Castellan"},
                                            {"guest_room_num", "1702"},
                                            {"pickup_time", "2026-03-10T11:15:00-06:00"}},
                             member);
    ASSERT_EQ(taxi.status, 201);
    booked = reservation(service, member, "5512004");
    EXPECT_EQ(booked["booked_checkout_time"], "2026-03-10T11:00:00Z");
    EXPECT_EQ(booked["booked_taxi_pickup_time"], "2026-03-10T11:15:00Z");
    // The member's other stays say nothing of it.
    for (const auto& stay : service.get("/v1/reservations", member).body) {
        if (stay["reservation_name_id"] != "5512004") {
            EXPECT_FALSE(stay.contains("booked_checkout_time")) << stay["reservation_name_id"];
            EXPECT_FALSE(stay.contains("booked_taxi_pickup_time")) << stay["reservation_name_id"];
        }
    }

    service.clock().advance(std::chrono::minutes(60));
    auto left = reservation(service, member, "5512004");
    EXPECT_EQ(left["status"], "CHECKED_OUT");
    EXPECT_FALSE(left.contains("booked_checkout_time"));
    EXPECT_FALSE(left.contains("booked_taxi_pickup_time"));
}

TEST(StayTest, ATimeThatPassedWhileTheGuestDecidedMeansNow) {
    SampleServiceHarness service;
    // A negative delay checks out at once instead of being refused, and the answer returns the
    // delay as it was sent.
    auto now = service.send("PUT", "/v1/properties/OSTSKV/reservations/5512004/checkout",
                            nlohmann::json{{"delay_minutes", -3}}, service.signInMember());
    ASSERT_EQ(now.status, 200);
    EXPECT_EQ(now.body["status"], "CHECKED_OUT");
    EXPECT_EQ(now.body["delay_minutes"], -3);
}

TEST(StayTest, OnlyAStayDueOutAndNotYetCheckedOutChecksOut) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    const std::string dueOut = "/v1/properties/OSTSKV/reservations/5512004/checkout";
    // In house but not leaving today: the state is refused with 409 although the body is valid.
    auto inHouse = service.send("PUT", "/v1/properties/OSTCPR/reservations/5512003/checkout",
                                nlohmann::json{{"delay_minutes", 0}}, member);
    EXPECT_EQ(inHouse.status, 409);
    EXPECT_EQ(inHouse.body["error"], "This reservation is not due out today.");

    ASSERT_EQ(service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 60}}, member).status, 200);
    // Arranged for later: a second check-out, even now, is refused and the first one stands.
    auto twice = service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 0}}, member);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.body["error"], "This reservation already checks out at 2026-03-10T11:00:00Z.");
    EXPECT_EQ(reservation(service, member, "5512004")["status"], "DUE_OUT");
    // Only the accepted check-out was recorded; the refused one left no entry.
    EXPECT_EQ(service.server().activity().entries("check-out").size(), 1u);
}

TEST(StayTest, BadCheckOutsAreRefused) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    const std::string dueOut = "/v1/properties/OSTSKV/reservations/5512004/checkout";
    // The delay must be a whole number that fits the service's integer. Text, a fraction, a
    // missing value and a boolean are refused, and so is 99999999999, which is beyond the
    // 2147483647 of a 32-bit integer.
    for (const char* body : {R"({"delay_minutes": "30"})", R"({"delay_minutes": 1.5})", R"({})",
                             R"({"delay_minutes": 99999999999})", R"({"delay_minutes": true})"}) {
        EXPECT_EQ(service.send("PUT", dueOut, std::string(body), member).status, 400) << body;
    }
    // A proper whole number, but nearly 139 days, so it is refused for its range with 422 and not
    // for its form.
    EXPECT_EQ(service.send("PUT", dueOut, nlohmann::json{{"delay_minutes", 200000}}, member).status, 422);
    EXPECT_EQ(service.send("PUT", hbrStay + "/checkout", nlohmann::json{{"delay_minutes", 0}}, member).status,
              409);
    // None of the refused requests scheduled or ended the stay.
    EXPECT_EQ(reservation(service, member, "5512004")["status"], "DUE_OUT");
}

TEST(StayTest, TheFolioListsChargesByDay) {
    SampleServiceHarness service;
    auto folio = service.get("/v1/stays/5512003/folio", service.signInMember());
    ASSERT_EQ(folio.status, 200);
    ASSERT_EQ(folio.body.size(), 3u);
    EXPECT_EQ(folio.body[0]["date"], "2026-03-08");
    EXPECT_EQ(folio.body[2]["date"], "2026-03-10");
    double total = 0;
    for (const auto& day : folio.body) {
        for (const auto& charge : day["charges"]) {
            EXPECT_TRUE(charge["description"].is_string());
            total += charge["amount"].get<double>();
        }
    }
    // The sum runs over the charges of all three days. The tolerance absorbs the rounding of
    // adding decimal amounts as doubles.
    EXPECT_NEAR(total, 484.19, 0.001);
}

}  // namespace ost::sample::test
