#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

// The member's stay behind this path begins with two requests, one delivered and one in progress.
// The counts in several tests build on that.
const std::string inHouseItems = "/v1/properties/OSTCPR/stays/5512003/items";

// The comments key is sent even when it is empty, because a request without it is answered with
// 400.
nlohmann::json itemRequest(const std::string& code, int quantity, const std::string& comments = "") {
    return {{"item_code", code}, {"order_quantity", quantity}, {"comments", comments}};
}

}  // namespace

TEST(ServiceRequestsTest, TheCatalogueHasCategoriesWithItemCodesAndEveryPurchaseType) {
    SampleServiceHarness service;
    auto answer = service.get("/v1/properties/OSTHBR/items", service.signInMember());
    ASSERT_EQ(answer.status, 200);
    ASSERT_GE(answer.body["categories"].size(), 3u);
    std::set<std::string> itemCodes;
    std::set<std::string> purchaseTypes;
    for (const auto& item : answer.body["items"]) {
        itemCodes.insert(item["code"].get<std::string>());
        purchaseTypes.insert(item["purchase_type"].get<std::string>());
    }
    // A category refers to items by code, so a code that is missing from the item list would be a
    // dangling reference.
    for (const auto& category : answer.body["categories"]) {
        EXPECT_TRUE(category["display_order"].is_number_integer());
        for (const auto& code : category["item_codes"]) {
            EXPECT_TRUE(itemCodes.count(code.get<std::string>())) << code;
        }
    }
    EXPECT_TRUE(purchaseTypes.count("complimentary"));
    EXPECT_TRUE(purchaseTypes.count("borrow/buy"));
    // Two purchase types are checked by name, and the size check asks for at least one more.
    EXPECT_GE(purchaseTypes.size(), 3u);
    EXPECT_EQ(service.get("/v1/properties/NOPE/items", service.signInMember()).status, 404);
}

TEST(ServiceRequestsTest, SkyvalesGeneratedCatalogueIsTheSameAtEveryStart) {
    // Each call starts a service and shuts it down before returning, so the two catalogues come
    // from separate starts. The body is returned by value and outlives the harness it came from.
    auto catalogueOnce = [] {
        SampleServiceHarness service;
        auto answer = service.get("/v1/properties/OSTSKV/items", service.signInMember());
        EXPECT_EQ(answer.status, 200);
        return answer.body;
    };
    auto first = catalogueOnce();
    ASSERT_EQ(first["items"].size(), 2003u);
    ASSERT_EQ(first["categories"].size(), 41u);  // its own one and the forty made
    // The codes are counted across the categories, and the total must equal the number of items.
    // An item left out of the categories, or one put in twice, would change it.
    size_t linked = 0;
    std::set<int> orders;
    for (const auto& category : first["categories"]) {
        linked += category["item_codes"].size();
        orders.insert(category["display_order"].get<int>());
    }
    EXPECT_EQ(linked, 2003u);
    EXPECT_EQ(orders.size(), 41u) << "display orders identify categories";
    // The whole body is compared, so a difference in order, text or number between the starts
    // fails as well.
    EXPECT_EQ(catalogueOnce(), first);
}

TEST(ServiceRequestsTest, AnItemRequestIsListedWithAStatusThatAdvancesOverTime) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto before = service.get(inHouseItems, member);
    ASSERT_EQ(before.status, 200);
    ASSERT_EQ(before.body.size(), 2u);
    EXPECT_EQ(before.body[0]["status"], "Delivered");
    EXPECT_EQ(before.body[1]["status"], "In Progress");

    auto added = service.send("POST", inHouseItems, itemRequest("COCOA", 2, "Extra marshmallows"), member);
    ASSERT_EQ(added.status, 201) << added.body.dump();

    // The list is fetched anew on each call, because the status depends on the clock at the time
    // of asking. The new request must come last, with display order 3 after the two from the demo
    // data.
    auto statusOfNewest = [&] {
        auto list = service.get(inHouseItems, member).body;
        EXPECT_EQ(list.size(), 3u);
        EXPECT_EQ(list.back()["item_code"], "COCOA");
        EXPECT_EQ(list.back()["quantity"], 2);
        EXPECT_EQ(list.back()["display_order"], 3);
        return list.back()["status"].get<std::string>();
    };
    EXPECT_EQ(statusOfNewest(), "Received");
    service.clock().advance(std::chrono::minutes(3));
    EXPECT_EQ(statusOfNewest(), "In Progress");
    // The advances add up: the request is Received at 0 minutes, In Progress at 3 and Delivered at
    // 3 + 12 = 15.
    service.clock().advance(std::chrono::minutes(12));
    EXPECT_EQ(statusOfNewest(), "Delivered");
}

TEST(ServiceRequestsTest, ItemRequestsFromManyConnectionsAtOnceAreAllKept) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    constexpr int threads = 8;
    constexpr int requestsEach = 10;
    std::vector<std::thread> clients;
    for (int t = 0; t < threads; ++t) {
        // The threads share the harness and the session by reference. Both outlive them, because
        // the threads are joined before the test goes on.
        clients.emplace_back([&] {
            for (int i = 0; i < requestsEach; ++i) {
                EXPECT_EQ(service.send("POST", inHouseItems, itemRequest("TOWELS", 1), member).status, 201);
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    auto list = service.get(inHouseItems, member).body;
    // Eight threads with ten requests each add 80 to the two already there, so 82 are expected. A
    // request lost in a race between connections would make the list shorter.
    ASSERT_EQ(list.size(), 2u + threads * requestsEach);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Display orders must run from 1 without a gap or a repeat, which fails if two requests
        // are given the same number.
        EXPECT_EQ(list[i]["display_order"], i + 1);
    }
}

TEST(ServiceRequestsTest, ItemRequestsAreRefusedWithTheReasonsStatus) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto guest = service.signInGuest();
    // The body is kept as text rather than JSON, so that malformed input can be sent exactly as
    // written.
    struct Case {
        std::string path;
        std::string session;
        std::string body;
        int status;
    };
    // The statuses separate the reasons. A body that is not JSON, lacks a key or has a value of
    // the wrong type gives 400, while a well-formed one with an unknown item or a quantity of 0 or
    // 5 gives 422. A stay that this session may not order for gives 403.
    for (const auto& [path, session, body, status] : std::vector<Case>{
             // not yet checked in: "until you have a room"
             {"/v1/properties/OSTHBR/stays/5512001/items", member, itemRequest("TOWELS", 1).dump(), 403},
             {inHouseItems, guest, itemRequest("TOWELS", 1).dump(), 403},
             {"/v1/properties/OSTMDW/stays/5512002/items", member, itemRequest("TOWELS", 1).dump(), 409},
             {inHouseItems, member, itemRequest("CHAMPAGNE", 1).dump(), 422},
             // the demo's desk that does not answer
             {inHouseItems, member, itemRequest("UNAVAILABLE-LOCKER", 1).dump(), 500},
             {inHouseItems, member, itemRequest("TOWELS", 5).dump(), 422},
             {inHouseItems, member, itemRequest("TOWELS", 0).dump(), 422},
             {inHouseItems, member, R"({"item_code": "TOWELS", "order_quantity": "1", "comments": ""})", 400},
             {inHouseItems, member, R"({"item_code": "TOWELS", "order_quantity": 1})", 400},
             {inHouseItems, member, "towels please", 400},
         }) {
        auto answer = service.send("POST", path, body, session);
        EXPECT_EQ(answer.status, status) << path << " " << body;
        EXPECT_TRUE(answer.body["error"].is_string());
    }
    auto refused =
        service.send("POST", "/v1/properties/OSTHBR/stays/5512001/items", itemRequest("TOWELS", 1), member);
    EXPECT_EQ(refused.body["error"], "Sorry, you aren't able to order items until you have a room");
    // Still two, so none of the refused requests was stored, not even the one answered with 500.
    EXPECT_EQ(service.get(inHouseItems, member).body.size(), 2u);
    EXPECT_EQ(service.get(inHouseItems, guest).status, 403);
}

TEST(ServiceRequestsTest, ValetAndLuggageRequestsAreRecordedWhereTheHotelOffersThem) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto guest = service.signInGuest();
    auto valet = nlohmann::json{
        {"valet_number", "A-0917"}, {"guest_name", "Liora Castellan"}, {"guest_room_num", "1702"}};
    auto answer = service.send("POST", "/v1/properties/OSTSKV/valet_requests", valet, member);
    ASSERT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body["estimated_minutes"], 8);
    // The room number is optional for the valet, so the same request without it is accepted too.
    valet.erase("guest_room_num");
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTSKV/valet_requests", valet, member).status, 201);
    // The same valid request gives 409 at a hotel without the service and 403 from a guest who may
    // not use it at this one.
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTCPR/valet_requests", valet, member).status, 409);
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTSKV/valet_requests", valet, guest).status, 403);
    // A ticket given as a number is an error of type and gives 400, unlike the unacceptable texts
    // below, which give 422.
    EXPECT_EQ(service
                  .send("POST", "/v1/properties/OSTSKV/valet_requests", nlohmann::json{{"valet_number", 917}},
                        member)
                  .status,
              400);
    struct TicketCase {
        std::string ticket;
        int status;
    };
    // Whatever the stand printed is taken; blanks, control characters and long texts are not.
    for (const TicketCase& c :
         {TicketCase{"A/0917", 201}, TicketCase{"#12 \u00e9t\u00e9", 201},
          TicketCase{std::string(32, '7'), 201}, TicketCase{"\u00e9" + std::string(31, 'e'), 201},
          TicketCase{std::string(33, '7'), 422}, TicketCase{"", 422}, TicketCase{"   ", 422},
          TicketCase{"A\n0917", 422}, TicketCase{"A\t1", 422}, TicketCase{"A\x7f", 422},
          TicketCase{"A\u0085", 422}}) {
        auto reply = service.send(
            "POST", "/v1/properties/OSTSKV/valet_requests",
            nlohmann::json{{"valet_number", c.ticket}, {"guest_name", "Liora Castellan"}}, member);
        EXPECT_EQ(reply.status, c.status) << c.ticket;
        if (c.status == 422) {
            EXPECT_EQ(reply.body["error"], "The valet stand has issued no such ticket number.") << c.ticket;
        }
    }

    auto luggage = nlohmann::json{{"guest_name", "Liora Castellan"},
                                  {"guest_room_num", "1702"},
                                  {"instructions", "[Time submitted: (9:58 AM)] "}};
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTSKV/luggage_requests", luggage, member).status, 201);
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTCPR/luggage_requests", luggage, member).status, 409);
    EXPECT_EQ(service.send("POST", "/v1/properties/OSTSKV/luggage_requests", luggage).status, 401);

    auto valets = service.server().activity().entries("valet request");
    // The first two valet requests and the four accepted tickets make six, so refused ones leave
    // no entry.
    ASSERT_EQ(valets.size(), 6u);
    EXPECT_EQ(valets[0]["valet_number"], "A-0917");
    EXPECT_EQ(valets[0]["guest_room_num"], "1702");
    auto luggages = service.server().activity().entries("luggage request");
    ASSERT_EQ(luggages.size(), 1u);
    // The instructions are kept as sent, including the space at the end.
    EXPECT_EQ(luggages[0]["instructions"], "[Time submitted: (9:58 AM)] ");
}

TEST(ServiceRequestsTest, LuggageIsPickedUpNowOrBeforeAnArrangedCheckOut) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto luggage = nlohmann::json{{"guest_name", "Liora Castellan"},
                                  {"guest_room_num", "1702"},
                                  {"instructions", "[Time submitted: (10:00 am)] Two bags"}};
    auto now = service.send("POST", "/v1/properties/OSTSKV/luggage_requests", luggage, member);
    ASSERT_EQ(now.status, 201);
    // The clock stands at 10:00 in Denver, and 10:00 plus 12 minutes is 10:12. The Z at the end
    // does not mean UTC here, for the digits are local time.
    EXPECT_EQ(now.body["pickup_time"], "2026-03-10T10:12:00Z");  // within the hotel's 12 minutes

    // A delay of 60 minutes from 10:00 arranges the check-out for 11:00. This has to happen before
    // the second luggage request, whose pickup time is worked out from it: 11:00 less 12 minutes
    // is 10:48.
    ASSERT_EQ(service
                  .send("PUT", "/v1/properties/OSTSKV/reservations/5512004/checkout",
                        nlohmann::json{{"delay_minutes", 60}}, member)
                  .status,
              200);
    auto later = service.send("POST", "/v1/properties/OSTSKV/luggage_requests", luggage, member);
    ASSERT_EQ(later.status, 201);
    EXPECT_EQ(later.body["pickup_time"], "2026-03-10T10:48:00Z");  // 12 minutes before the 11:00 check-out

    auto recorded = service.server().activity().entries("luggage request");
    ASSERT_EQ(recorded.size(), 2u);
    // The pickup time is recorded in a field of its own, and the guest's instructions stay
    // unchanged beside it.
    EXPECT_EQ(recorded[1]["instructions"], "[Time submitted: (10:00 am)] Two bags");
    EXPECT_EQ(recorded[1]["pickup_time"], "2026-03-10T10:48:00Z");
}

TEST(ServiceRequestsTest, ATaxiIsBookedOnAQuarterHourAheadForAGuestAtTheHotelToday) {
    SampleServiceHarness service;  // 10:00 in Denver, six hours behind UTC in March
    auto member = service.signInMember();
    auto guest = service.signInGuest();
    auto taxi = [](const std::string& pickup) {
        return nlohmann::json{
            {"guest_name", "Liora Castellan"}, {"guest_room_num", "1702"}, {"pickup_time", pickup}};
    };
    struct Case {
        const char* name;
        std::string code;
        nlohmann::json body;
        std::optional<std::string> session;
        int status;
    };
    auto noRoom = taxi("2026-03-10T11:00:00-06:00");
    noRoom.erase("guest_room_num");
    for (const Case& c : {
             Case{"due out, quarter hour ahead", "OSTSKV", taxi("2026-03-10T10:45:00-06:00"), member, 201},
             Case{"the same moment in UTC", "OSTSKV", taxi("2026-03-10T16:45:00Z"), member, 201},
             Case{"without a room", "OSTSKV", noRoom, member, 201},
             Case{"in house elsewhere, with the room there", "OSTCPR",
                  [&] {
                      auto body = taxi("2026-03-10T23:45:00-06:00");
                      body["guest_room_num"] = "418";
                      return body;
                  }(),
                  member, 201},
             Case{"in house elsewhere, with a room of another hotel", "OSTCPR",
                  taxi("2026-03-10T23:45:00-06:00"), member, 403},
             Case{"between quarters", "OSTSKV", taxi("2026-03-10T10:50:00-06:00"), member, 422},
             Case{"with seconds", "OSTSKV", taxi("2026-03-10T10:45:30-06:00"), member, 422},
             Case{"passed", "OSTSKV", taxi("2026-03-10T09:45:00-06:00"), member, 422},
             Case{"passed, given in another offset", "OSTSKV", taxi("2026-03-10T10:45:00-05:00"), member,
                  422},
             Case{"no offset", "OSTSKV", taxi("2026-03-10T10:45:00"), member, 422},
             Case{"not a time", "OSTSKV", taxi("soon"), member, 422},
             Case{"time as a number", "OSTSKV", nlohmann::json{{"guest_name", "L"}, {"pickup_time", 1045}},
                  member, 400},
             Case{"only due in there", "OSTHBR", taxi("2026-03-10T10:45:00-06:00"), member, 403},
             Case{"another guest", "OSTSKV", taxi("2026-03-10T10:45:00-06:00"), guest, 403},
             Case{"no such hotel", "NOPE", taxi("2026-03-10T10:45:00-06:00"), member, 404},
             Case{"signed out", "OSTSKV", taxi("2026-03-10T10:45:00-06:00"), std::nullopt, 401},
         }) {
        auto answer = service.send("POST", "/v1/properties/" + c.code + "/taxi_requests", c.body, c.session);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.dump();
    }
    auto recorded = service.server().activity().entries("taxi request");
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0]["pickup_time"], "2026-03-10T10:45:00Z");  // the service's local form
    EXPECT_EQ(recorded[1]["pickup_time"], "2026-03-10T10:45:00Z");
    EXPECT_EQ(recorded[0]["guest_room_num"], "1702");
    EXPECT_EQ(recorded[2]["guest_room_num"], "1702");  // the stay's room, though the request gave none
    EXPECT_EQ(recorded[3]["tessel_code"], "OSTCPR");
    EXPECT_EQ(recorded[3]["guest_room_num"], "418");
    EXPECT_EQ(recorded[0]["guest"], "liora");
}

// The valet, the porter and the taxi go to the room and name of the caller's own stay. The request may
// repeat them, as the app does; another room or another name is refused, and so is a luggage pick-up
// for a guest who has no room yet, rather than sent to a room someone else sleeps in.
TEST(ServiceRequestsTest, HotelServicesGoToTheCallersOwnStay) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    auto jonah = service.signInGuest();  // due in at Harbourline, no room yet
    auto valet = [](nlohmann::json contact) {
        contact["valet_number"] = "A-1";
        return contact;
    };
    auto luggage = [](nlohmann::json contact) {
        contact["instructions"] = "[Time submitted: (10:00 AM)] ";
        return contact;
    };
    auto taxi = [](nlohmann::json contact) {
        contact["pickup_time"] = "2026-03-10T11:00:00-06:00";
        return contact;
    };
    const nlohmann::json liora1702 = {{"guest_name", "Liora Castellan"}, {"guest_room_num", "1702"}};
    struct Case {
        std::string name;
        std::string session;
        std::string path;
        nlohmann::json body;
        int status;
        std::string recordedName = {};  // of the request recorded, when the status is 201
        std::string recordedRoom = {};
    };
    const std::vector<Case> cases{
        {"valet, as the app sends it", member, "OSTSKV/valet_requests", valet(liora1702), 201,
         "Liora Castellan", "1702"},
        {"valet, the name in other case and spacing", member, "OSTSKV/valet_requests",
         valet({{"guest_name", " liora castellan "}}), 201, "Liora Castellan", "1702"},
        {"valet, neither name nor room", member, "OSTSKV/valet_requests", valet({}), 201, "Liora Castellan",
         "1702"},
        {"valet, another room", member, "OSTSKV/valet_requests",
         valet({{"guest_name", "Liora Castellan"}, {"guest_room_num", "1701"}}), 403},
        {"valet, another guest's name", member, "OSTSKV/valet_requests",
         valet({{"guest_name", "Jonah Whitfield"}, {"guest_room_num", "1702"}}), 403},
        {"valet, a guest with no room yet", jonah, "OSTHBR/valet_requests",
         valet({{"guest_name", "Jonah Whitfield"}}), 201, "Jonah Whitfield", ""},
        {"valet, a guest with no room naming one", jonah, "OSTHBR/valet_requests",
         valet({{"guest_name", "Jonah Whitfield"}, {"guest_room_num", "1702"}}), 403},
        {"luggage, as the app sends it", member, "OSTSKV/luggage_requests", luggage(liora1702), 201,
         "Liora Castellan", "1702"},
        {"luggage, an empty room", member, "OSTSKV/luggage_requests",
         luggage({{"guest_name", "Liora Castellan"}, {"guest_room_num", ""}}), 201, "Liora Castellan",
         "1702"},
        {"luggage, another room", member, "OSTSKV/luggage_requests",
         luggage({{"guest_name", "Liora Castellan"}, {"guest_room_num", "1203"}}), 403},
        {"luggage, another guest's room and name", jonah, "OSTHBR/luggage_requests", luggage(liora1702), 403},
        {"luggage, a guest with no room yet", jonah, "OSTHBR/luggage_requests",
         luggage({{"guest_name", "Jonah Whitfield"}, {"guest_room_num", ""}}), 403},
        {"taxi, as the app sends it", member, "OSTSKV/taxi_requests", taxi(liora1702), 201, "Liora Castellan",
         "1702"},
        {"taxi, another guest's name", member, "OSTSKV/taxi_requests",
         taxi({{"guest_name", "Maren Holloway"}}), 403},
    };
    std::size_t recorded = 0;
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        auto answer = service.send("POST", "/v1/properties/" + check.path, check.body, check.session);
        ASSERT_EQ(answer.status, check.status) << answer.body.dump();
        auto kind = check.path.substr(check.path.find('/') + 1);
        auto entries = service.server().activity().entries(
            kind == "valet_requests" ? "valet request"
                                     : (kind == "luggage_requests" ? "luggage request" : "taxi request"));
        if (check.status != 201) {
            EXPECT_FALSE(answer.body.value("error", "").empty());
            continue;
        }
        ++recorded;
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back()["guest_name"], check.recordedName);
        EXPECT_EQ(entries.back()["guest_room_num"], check.recordedRoom);
    }
    auto total = service.server().activity().entries("valet request").size() +
                 service.server().activity().entries("luggage request").size() +
                 service.server().activity().entries("taxi request").size();
    EXPECT_EQ(total, recorded);  // nothing refused was recorded
    auto noRoom = service.send("POST", "/v1/properties/OSTHBR/luggage_requests",
                               luggage({{"guest_name", "Jonah Whitfield"}}), jonah);
    EXPECT_EQ(noRoom.body["error"], "The signed-in guest has no room at this hotel yet.");
}

TEST(ServiceRequestsTest, BeaconSightingsAreRecordedAndMalformedOnesRefused) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    // The numbers are passed as text, since the service takes major and minor as JSON strings.
    auto sighting = [](std::string uuid, std::string major, std::string minor) {
        return nlohmann::json{{"UUID", uuid}, {"major", major}, {"minor", minor}};
    };
    const std::string uuid = "0B7E1C52-6F3A-4D8E-9C21-5A4F0E7D3B19";
    EXPECT_EQ(service.send("POST", "/v1/ibeacons/detect", sighting(uuid, "1", "23"), member).status, 200);
    EXPECT_EQ(service.send("POST", "/v1/ibeacons/detect", sighting(uuid, "1", "23")).status, 401);
    // Major and minor are 16-bit values in a beacon, so 65535 is the largest and 65536 the first
    // one out of range. These bodies have the right types but unusable contents, hence 422.
    for (const auto& body : {sighting("not-a-uuid", "1", "23"), sighting(uuid, "65536", "1"),
                             sighting(uuid, "-1", "1"), sighting(uuid, "1", "x")}) {
        EXPECT_EQ(service.send("POST", "/v1/ibeacons/detect", body, member).status, 422) << body.dump();
    }
    // The same values that were accepted as text are refused as JSON numbers, with 400 because the
    // type is wrong.
    EXPECT_EQ(service
                  .send("POST", "/v1/ibeacons/detect",
                        nlohmann::json{{"UUID", uuid}, {"major", 1}, {"minor", 23}}, member)
                  .status,
              400);
    auto recorded = service.server().activity().entries("beacon detection");
    // Of the requests above only the first was accepted, and it alone is recorded.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["minor"], "23");
    EXPECT_EQ(recorded[0]["guest"], "liora");
}

TEST(ServiceRequestsTest, AStayListedInHouseWithoutARoomIsRefusedItemsWith403) {
    SampleServiceHarness service;
    auto answer = service.send(
        "POST", "/v1/session",
        nlohmann::json{
            {"credentials_type", "confirmation"},
            {"credentials",
             {{"first_name", "Maren"}, {"last_name", "Holloway"}, {"confirmation_number", "90417733"}}},
            {"device_id", "TEST-DEVICE"}});
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    std::string guest = answer.body.value("session_id", "");
    auto stays = service.get("/v1/reservations", guest);
    ASSERT_EQ(stays.body.size(), 1u);
    // The two fields disagree on purpose for this test: the stay is listed as in house, yet the
    // guest is not checked in. The refusal below shows that the status alone does not allow
    // ordering.
    EXPECT_EQ(stays.body[0]["status"], "IN_HOUSE");
    EXPECT_EQ(stays.body[0]["is_checked_in"], false);
    auto refused =
        service.send("POST", "/v1/properties/OSTCPR/stays/7740001/items", itemRequest("TOWELS", 1), guest);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body["error"], "Sorry, you aren't able to order items until you have a room");
}

TEST(ServiceRequestsTest, TheTestClockIsOnlyThereWhenAskedFor) {
    SampleServiceHarness service;
    // The harness does not ask for this route, so it is answered with 404. Tests move the time
    // through the harness's clock object instead.
    EXPECT_EQ(service.send("POST", "/test/clock", nlohmann::json{{"advance_seconds", 60}}).status, 404);
}

TEST(ServiceRequestsTest, AStayHasAtMostFiveHundredRequestsWaitingAndShortComments) {
    SampleServiceHarness service;
    auto member = service.signInMember();
    // The stay starts with one request still in progress.
    httplib::Client client("127.0.0.1", service.port());
    // The loop below sends hundreds of requests, so one connection is kept open instead of making
    // a new one for each. Turning on no-delay keeps small writes from being held back.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    auto order = [&](const std::string& comments) {
        auto answer = client.Post(inHouseItems, {{"Authorization", member}},
                                  itemRequest("TOWELS", 1, comments).dump(), "application/json");
        // A request without an answer counts as status 0, which matches none of the expected
        // values and so fails the check without reading a missing response.
        return answer ? answer->status : 0;
    };
    // Counting starts at 1 because the demo request in progress already takes one place. With a
    // limit of 500 the loop adds 499, which fills the stay exactly, and the next request is
    // refused.
    for (int i = 1; i < SampleStore::openItemRequestsPerStay; ++i) {
        ASSERT_EQ(order(""), 201) << i;
    }
    EXPECT_EQ(order(""), 409);
    // The stay is still full here, yet the answer is 422 and not 409, so the length of the
    // comments is checked before the number of waiting requests.
    EXPECT_EQ(order(std::string(SampleStore::longestItemComments + 1, 'c')), 422);
    // After 15 minutes the earlier requests count as delivered and no longer take up places. The
    // last order also shows that comments of exactly the longest length are accepted.
    service.clock().advance(std::chrono::minutes(15));
    EXPECT_EQ(order(std::string(SampleStore::longestItemComments, 'c')), 201) << "the others were delivered";
}

}  // namespace ost::sample::test
