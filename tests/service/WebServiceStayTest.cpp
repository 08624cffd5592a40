/*
 * Checks the calls used around a stay: the item catalogue, item requests, available rooms,
 * check-in, check-out and guest services. For the catalogue and the rooms, the success callback
 * may read the stores at once, because the data is written before it runs; item requests are
 * announced through a notification instead. The tests therefore read the stores inside those
 * callbacks. Others cover the rule for when a catalogue is fetched again, the guard against
 * parallel item request fetches, and the exact paths and bodies that are sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTRoomAttributeDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;
using nlohmann::json;

// Bath lists three items, each with a different purchase type, and Tech lists none. That covers
// both a filled category and an empty one.
const char* const catalogueAnswer = R"({
  "categories":[
    {"name":"Bath","display_order":1,"item_codes":["TOWEL","ROBE","SOAP"]},
    {"name":"Tech","display_order":2,"item_codes":[]}],
  "items":[
    {"code":"TOWEL","name":"Towel","purchase_type":"complimentary","max_order":4,"popularity_rank":1},
    {"code":"ROBE","name":"Robe","purchase_type":"borrow/buy","max_order":1,"popularity_rank":2},
    {"code":"SOAP","name":"Soap","purchase_type":"other","max_order":2,"popularity_rank":3}]
})";

class WebServiceStayTest : public ServiceTest {
  protected:
    OSTWebService& service() { return OSTWebService::shared(); }

    // Has no room number, so tests can show what is left out of a request; a test that needs one
    // sets it on its own copy.
    static OSTReservation reservation() {
        OSTReservation stay;
        stay.tesselCode = "OSTHBR";
        stay.reservationNameId = "N1";
        stay.guestName = "Liora Castellan";
        return stay;
    }

    // The store returns the items in groups, so the group sizes are added up. The count is
    // returned right after the call, which relies on the callback having run by then.
    size_t itemsInCategory(const std::string& tesselCode, int64_t displayOrder) {
        OSTCategory category;
        category.tesselCode = tesselCode;
        category.displayOrder = displayOrder;
        size_t count = 0;
        OSTItemDatabaseController::shared().fetchItemsForCategory(
            category,
            [&](std::vector<std::vector<OSTItem>> groups) {
                for (const auto& group : groups) {
                    count += group.size();
                }
            },
            nullptr);
        return count;
    }
};

TEST_F(WebServiceStayTest, TheCatalogueIsStoredWithItsAssociationsBeforeTheSuccessCallback) {
    server().on("GET", "/v1/properties/OSTHBR/items", Response{200, catalogueAnswer});
    // Fixes the clock, so that the recorded fetch time can be compared exactly.
    clock().set(Date::fromSeconds(1425600000));
    std::vector<OSTCategory> categoriesSeen;
    size_t bathItemsSeen = 0;
    std::optional<Date> fetchedAtSeen;
    bool succeeded = false;
    service().fetchCategorizedItemsWithTesselCode(
        "OSTHBR",
        [&] {
            // Everything is read here and not after the wait: a screen that reloads on success
            // must find categories, items, their pairing and the fetch time already stored.
            OSTCategoryDatabaseController::shared().fetchCategoriesWithTesselCode(
                "OSTHBR",
                [&](std::vector<OSTCategory> categories) { categoriesSeen = std::move(categories); },
                nullptr);
            bathItemsSeen = itemsInCategory("OSTHBR", 1);
            fetchedAtSeen = OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTHBR");
            succeeded = true;
        },
        nullptr);
    runUntil([&] { return succeeded; });

    ASSERT_EQ(categoriesSeen.size(), 2u);
    EXPECT_EQ(categoriesSeen[0].name, "Bath");
    // The categories in the answer carry no hotel code. It comes from the argument of the call.
    EXPECT_EQ(categoriesSeen[0].tesselCode, "OSTHBR");
    EXPECT_EQ(bathItemsSeen, 3u);
    // An empty list of codes gives a category without items, not a missing category.
    EXPECT_EQ(itemsInCategory("OSTHBR", 2), 0u);
    EXPECT_EQ(fetchedAtSeen, Date::fromSeconds(1425600000));
    // The fetch time is kept per hotel, so the other one still has none.
    EXPECT_EQ(OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTCPR"), std::nullopt);
}

// The day-long rule, per hotel: fetched at 1,000,000 seconds at "OSTHBR" only.
TEST_F(WebServiceStayTest, EachHotelsCatalogueIsFetchedAgainOnlyAfterADayOfItsOwn) {
    // One question to the rule: which hotel, how many seconds after the recorded fetch, and
    // whether a new fetch is due.
    struct Case {
        const char* hotel;
        double secondsLater;
        bool fetch;
    };
    // The limit is exclusive: at 86400 seconds, exactly one day, the stored catalogue still
    // serves, and at 86401 it is fetched again. OSTCPR has no fetch of its own, so it is due at
    // any time.
    const Case cases[] = {
        {"OSTHBR", 0, false},    {"OSTHBR", 86399, false}, {"OSTHBR", 86400, false},
        {"OSTHBR", 86401, true}, {"OSTCPR", 0, true},      {"OSTCPR", 86400, true},
    };
    // The single app-wide time of earlier versions is left where it is and decides nothing.
    context().preferences().setObject("categorizedItemsLastFetchedFromNetwork", 1000000.0);
    // The app-wide value is zero seconds old at this moment and would block a fetch if it were
    // used. Without an entry for the hotel the answer must be yes.
    EXPECT_TRUE(OSTCatalogueFetchTimes::shouldMakeNetworkCallForCategorizedItemsWithTesselCode(
        "OSTHBR", Date::fromSeconds(1000000)));
    OSTCatalogueFetchTimes::recordFetchForTesselCode("OSTHBR", Date::fromSeconds(1000000));
    for (const auto& c : cases) {
        EXPECT_EQ(OSTCatalogueFetchTimes::shouldMakeNetworkCallForCategorizedItemsWithTesselCode(
                      c.hotel, Date::fromSeconds(1000000 + c.secondsLater)),
                  c.fetch)
            << c.hotel << " " << c.secondsLater << " seconds later";
    }
    // Recording a fetch for one hotel must add to the stored times and not replace them.
    OSTCatalogueFetchTimes::recordFetchForTesselCode("OSTCPR", Date::fromSeconds(2000000));
    EXPECT_EQ(OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTHBR"),
              Date::fromSeconds(1000000));
    EXPECT_EQ(OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTCPR"),
              Date::fromSeconds(2000000));
}

// A catalogue whose lists are not lists is refused whole: the stored one stays, and so does its
// fetch time, so the property does not show an empty catalogue for a day.
TEST_F(WebServiceStayTest, ACatalogueOfTheWrongShapeFailsAndKeepsTheStoredOne) {
    // First fills the store with a good catalogue, so that there is something to lose.
    server().on("GET", "/v1/properties/OSTHBR/items", Response{200, catalogueAnswer});
    bool first = false;
    service().fetchCategorizedItemsWithTesselCode(
        "OSTHBR", [&] { first = true; }, nullptr);
    runUntil([&] { return first; });
    auto fetched = OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTHBR");
    ASSERT_TRUE(fetched.has_value());
    // Moves the clock on by a minute. If the refused answer recorded a fetch, the time would now
    // differ from the first one.
    clock().advance(60);

    // Replaces the route with a body that is valid JSON, but holds an object and a text where
    // lists belong.
    server().on("GET", "/v1/properties/OSTHBR/items",
                Response{200, R"({"categories":{"name":7,"display_order":1},"items":"none"})"});
    std::optional<OSTServiceError> failure;
    service().fetchCategorizedItemsWithTesselCode(
        "OSTHBR", nullptr, [&](const OSTServiceError& error, bool) { failure = error; });
    runUntil([&] { return failure.has_value(); });
    // Lets queued background work finish, so that a late write to the stores could not slip in
    // after the checks.
    context().backgroundQueue().waitUntilIdle();

    EXPECT_EQ(failure->code, OSTServiceError::cannotParseResponse);
    std::vector<OSTCategory> categories;
    OSTCategoryDatabaseController::shared().fetchCategoriesWithTesselCode(
        "OSTHBR", [&](std::vector<OSTCategory> found) { categories = std::move(found); }, nullptr);
    EXPECT_FALSE(categories.empty());
    EXPECT_GT(itemsInCategory("OSTHBR", 1), 0u);
    EXPECT_EQ(OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode("OSTHBR")->secondsSince1970,
              fetched->secondsSince1970);
}

TEST_F(WebServiceStayTest, OnlyOneItemRequestFetchRunsAtATime) {
    // The answer names the item only by its code. The stored item supplies the name that is
    // checked at the end.
    OSTItem towel;
    towel.tesselCode = "OSTCPR";
    towel.code = "TOWEL";
    towel.name = "Towel";
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("OSTCPR", {towel});
    // The delay of 150 milliseconds keeps the first fetch running while the second call is made.
    // With an instant answer the two might not overlap.
    server().on("GET", "/v1/properties/OSTCPR/stays/N2/items",
                Response{200, R"([{"item_code":"TOWEL","status":"Received","quantity":2,"display_order":1}])",
                         "application/json", std::chrono::milliseconds(150)});
    std::vector<OSTItemRequest> storedWhenAnnounced;
    int announcements = 0;
    NotificationCenter::shared().addObserver(
        OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION, [&](const Notification& note) {
            // This announcement carries neither a sender nor details, so observers read the store
            // themselves, as is done here.
            ++announcements;
            EXPECT_EQ(note.sender, nullptr);
            EXPECT_TRUE(note.userInfo.is_null());
            OSTItemRequestDatabaseController::shared().fetchItemRequestsWithTesselCode(
                "OSTCPR", "N2",
                [&](std::vector<OSTItemRequest> requests) { storedWhenAnnounced = std::move(requests); },
                nullptr);
        });
    int failures = 0;
    auto onFailure = [&](const OSTServiceError&, bool, int) { ++failures; };
    service().getItemRequestsForTesselCode("OSTCPR", "N2", onFailure);
    // Made while the first fetch is still running: it sends nothing, writes a log line and reports
    // no failure, since the first fetch will bring the same data.
    service().getItemRequestsForTesselCode("OSTCPR", "N2", onFailure);
    runUntil([&] { return announcements == 1; });
    // Leaves time for a second request or announcement, which the counts below would then show.
    settle();

    EXPECT_EQ(server().requestsTo("GET", "/v1/properties/OSTCPR/stays/N2/items").size(), 1u);
    EXPECT_TRUE(logContainsFragment("startFetchingItemRequests [Line "));
    EXPECT_TRUE(logContainsFragment("Already fetching item requests."));
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(failures, 0);
    // The flag must be cleared at the end, or each later fetch would be turned away.
    EXPECT_FALSE(service().currentlyFetchingItemRequests());
    ASSERT_EQ(storedWhenAnnounced.size(), 1u);
    // The answer holds neither the hotel code nor the reservation name identifier; both are filled
    // in from the arguments of the call.
    EXPECT_EQ(storedWhenAnnounced[0].tesselCode, "OSTCPR");
    EXPECT_EQ(storedWhenAnnounced[0].reservationNameId, "N2");
    EXPECT_EQ(storedWhenAnnounced[0].quantity, 2);
    EXPECT_EQ(storedWhenAnnounced[0].item.name, "Towel");
}

// A failed fetch must release the guard as well. Otherwise the second call would be dropped
// without a callback, and the wait for a second status would not be met.
TEST_F(WebServiceStayTest, AFailedItemRequestFetchLetsTheNextOneGoOut) {
    server().on("GET", "/v1/properties/OSTCPR/stays/N2/items", Response{500, R"({"error":"down"})"});
    std::vector<int> statuses;
    auto onFailure = [&](const OSTServiceError&, bool, int status) { statuses.push_back(status); };
    service().getItemRequestsForTesselCode("OSTCPR", "N2", onFailure);
    runUntil([&] { return statuses.size() == 1; });
    // Checked before the next call is made, as that call would set the flag again.
    EXPECT_FALSE(service().currentlyFetchingItemRequests());
    service().getItemRequestsForTesselCode("OSTCPR", "N2", onFailure);
    runUntil([&] { return statuses.size() == 2; });
    EXPECT_EQ(statuses, (std::vector<int>{500, 500}));
    EXPECT_EQ(server().requestsTo("GET", "/v1/properties/OSTCPR/stays/N2/items").size(), 2u);
}

TEST_F(WebServiceStayTest, AvailableRoomsReplaceAllRoomsAndTheirAttributePairs) {
    OSTRoomAttribute highFloor;
    highFloor.tesselCode = "OSTHBR";
    highFloor.roomAttributeId = "A1";
    highFloor.displayOrder = 1;
    // Copied from the first attribute to keep the same hotel code; only the identifier and the
    // order differ.
    OSTRoomAttribute bayView = highFloor;
    bayView.roomAttributeId = "A2";
    bayView.displayOrder = 2;
    OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes(
        {highFloor, bayView});
    // Only room 1203 lists attributes. Room 1410 has an empty list and must be stored all the
    // same.
    server().on("GET", "/v1/properties/OSTHBR/reservations/N1/rooms",
                Response{200, R"([{"room_number":"1203","type":"King","room_attribute_ids":["A1","A2"]},
                                  {"room_number":"1410","type":"Queen","room_attribute_ids":[]}])"});
    bool succeeded = false;
    std::vector<OSTRoom> withBayView;
    std::vector<OSTRoom> all;
    service().fetchAvailableRoomsWithReservation(
        reservation(),
        [&] {
            // Asking for the bay view goes through the stored pairs and finds only 1203. The plain
            // query after it finds both rooms, so a room without attributes is not lost.
            OSTRoomDatabaseController::shared().fetchRoomsWithAssociatedRoomAttributes(
                {bayView}, "OSTHBR", [&](std::vector<OSTRoom> rooms) { withBayView = std::move(rooms); });
            OSTRoomDatabaseController::shared().fetchAvailableRooms(
                "OSTHBR", "5512001", [&](std::vector<OSTRoom> rooms) { all = std::move(rooms); });
            succeeded = true;
        },
        nullptr);
    runUntil([&] { return succeeded; });

    ASSERT_EQ(withBayView.size(), 1u);
    EXPECT_EQ(withBayView[0].roomNumber, "1203");
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(WebServiceStayTest, CheckInSendsTheRoomOnlyWhenGivenAndHandsOverTheReservation) {
    server().on(
        "POST", "/v1/properties/OSTHBR/reservations/N1/checkin",
        Response{200,
                 R"({"reservation_id":"R1","status":"IN_HOUSE","room_number":"1203","is_checked_in":true})"});
    std::vector<std::string> current;
    // Notes the room of each reservation handed to the handler. An absent room number would show
    // up as an empty text.
    service().setCheckedInReservationHandler(
        [&](const OSTReservation& checkedIn) { current.push_back(checkedIn.roomNumber.value_or("")); });
    std::vector<std::optional<OSTReservation>> results;
    auto onSuccess = [&](std::optional<OSTReservation> checkedIn) { results.push_back(checkedIn); };
    // Without a room the body is an empty object, not a null or an empty room number.
    service().checkInForTesselCode("OSTHBR", "N1", std::nullopt, onSuccess, nullptr);
    service().checkInForTesselCode("OSTHBR", "N1", "1203", onSuccess, nullptr);
    runUntil([&] { return results.size() == 2; });

    auto sent = server().requestsTo("POST", "/v1/properties/OSTHBR/reservations/N1/checkin");
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> bodies{sent[0].body, sent[1].body};
    // The two requests may arrive in either order, so the bodies are sorted first. The quotation
    // mark sorts before the closing brace, which puts the body with a room first.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"room_number":"1203"})", "{}"}));
    ASSERT_TRUE(results[0].has_value());
    EXPECT_TRUE(results[0]->isInHouse());
    // Both answers name room 1203, including the one to the request that sent none: the handler
    // gets the reservation from the answer, not from the arguments.
    EXPECT_EQ(current, (std::vector<std::string>{"1203", "1203"}));

    // A list cannot be mapped to a reservation. As with sign-in, the callback still runs, but with
    // nothing in it.
    server().on("POST", "/v1/properties/OSTHBR/reservations/N1/checkin",
                Response{200, R"(["not a reservation"])"});
    service().checkInForTesselCode("OSTHBR", "N1", std::nullopt, onSuccess, nullptr);
    runUntil([&] { return results.size() == 3; });
    EXPECT_EQ(results[2], std::nullopt);
    // Still two entries, so the handler was not called for the unusable answer and the current
    // reservation stays as it was.
    EXPECT_EQ(current.size(), 2u);
    EXPECT_TRUE(logContainsFragment("Error: Could not convert json to OSTReservation object. Details:"));
}

TEST_F(WebServiceStayTest, CheckOutSendsTheDelayAndPassesTheStatusOn) {
    server().on("PUT", "/v1/properties/OSTSKV/reservations/N4/checkout",
                Response{200, R"({"status":"scheduled"})"});
    // This answer has no status. The call still succeeds and passes on a JSON null, which callers
    // must be ready for.
    server().on("PUT", "/v1/properties/OSTSKV/reservations/N5/checkout", Response{200, R"({"other":1})"});
    std::vector<json> statuses;
    service().checkOutForTesselCode(
        "OSTSKV", "N4", 45, [&](json status) { statuses.push_back(status); }, nullptr);
    // Waits for the first check-out before starting the second, so statuses[0] surely belongs to
    // N4.
    runUntil([&] { return statuses.size() == 1; });
    service().checkOutForTesselCode(
        "OSTSKV", "N5", 0, [&](json status) { statuses.push_back(status); }, nullptr);
    runUntil([&] { return statuses.size() == 2; });
    EXPECT_EQ(statuses[0], "scheduled");
    EXPECT_TRUE(statuses[1].is_null());
    EXPECT_EQ(server().requestsTo("PUT", "/v1/properties/OSTSKV/reservations/N4/checkout").at(0).body,
              R"({"delay_minutes":45})");
}

TEST_F(WebServiceStayTest, GuestServiceBodiesCarryTheirKeysInOrder) {
    server().on("POST", "/v1/ibeacons/detect", Response{200, "{}"});
    // The service answers these requests with 201, which must count as success just like 200.
    server().on("POST", "/v1/properties/OSTHBR/valet_requests", Response{201, "{}"});
    server().on("POST", "/v1/properties/OSTHBR/luggage_requests", Response{201, "{}"});
    server().on("GET", "/v1/stays/N1/folio",
                Response{200, R"([{"date":"Mar 4","charges":[{"amount":412.5}]}])"});
    // Four calls share this counter: the beacon, two valet requests and the luggage. The folio is
    // awaited separately, as it hands over data.
    int done = 0;
    auto count = [&] { ++done; };
    // A copy with a room number, to compare the valet body with and without one.
    OSTReservation inRoom = reservation();
    inRoom.roomNumber = "1203";
    std::optional<json> folio;

    service().notifyDetectionOfBeaconWithUUID("5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17", "1", "23", count,
                                              nullptr);
    service().requestValetServiceWithTicketNumber("4411", reservation(), count, nullptr);
    service().requestValetServiceWithTicketNumber("4412", inRoom, count, nullptr);
    service().luggageAssitanceWithTesselCode("OSTHBR", "Liora Castellan", "1203", "Two bags", count, nullptr);
    service().fetchRoomChargesForReservation(
        reservation(), [&](json answer) { folio = answer; }, nullptr);
    runUntil([&] { return done == 4 && folio.has_value(); });

    EXPECT_EQ(server().requestsTo("POST", "/v1/ibeacons/detect").at(0).body,
              R"({"UUID":"5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17","major":"1","minor":"23"})");
    EXPECT_TRUE(logContainsFragment(
        R"(Notifying of beacon detection. Params: {"UUID":"5C7E1A4B-2F0D-4E8C-9B31-6A2D8F0C4E17","major":"1","minor":"23"})"));
    std::vector<std::string> valetBodies;
    for (const auto& request : server().requestsTo("POST", "/v1/properties/OSTHBR/valet_requests")) {
        valetBodies.push_back(request.body);
    }
    // Both valet requests are under way together, so their order of arrival is not fixed. Sorted,
    // ticket 4411 comes before 4412.
    std::sort(valetBodies.begin(), valetBodies.end());
    // Without a room number the key guest_room_num is left out altogether, and not sent empty.
    EXPECT_EQ(valetBodies,
              (std::vector<std::string>{
                  R"({"valet_number":"4411","guest_name":"Liora Castellan"})",
                  R"({"valet_number":"4412","guest_name":"Liora Castellan","guest_room_num":"1203"})"}));
    EXPECT_EQ(server().requestsTo("POST", "/v1/properties/OSTHBR/luggage_requests").at(0).body,
              R"({"guest_name":"Liora Castellan","guest_room_num":"1203","instructions":"Two bags"})");
    // The folio is handed over as the JSON that arrived, without being mapped to a type of its
    // own.
    EXPECT_EQ(*folio, json::parse(R"([{"date":"Mar 4","charges":[{"amount":412.5}]}])"));
}

TEST_F(WebServiceStayTest, IdentifiersStayOneEscapedPathSegment) {
    EXPECT_EQ(OSTWebService::escapedPathSegment("OSTHBR-01_a.b~"), "OSTHBR-01_a.b~");
    // A slash inside an identifier would otherwise start a new path segment, and a question mark
    // would start the query. Each becomes a percent sign and two upper-case hex digits, so "/"
    // turns into %2F.
    EXPECT_EQ(OSTWebService::escapedPathSegment("A B/C?#%"), "A%20B%2FC%3F%23%25");
    // Escaping works byte by byte: the accented letter is two bytes in UTF-8 and gives two
    // escapes, %C3%A9.
    EXPECT_EQ(OSTWebService::escapedPathSegment("caf\xC3\xA9"), "caf%C3%A9");
    EXPECT_EQ(OSTWebService::escapedPathSegment(".."), "..");

    // The route is registered with the plain text of the path, while the check on the target below
    // sees the path as it was sent.
    server().on("GET", "/v1/properties/A B/C?/items", Response{200, R"({"categories":[],"items":[]})"});
    bool succeeded = false;
    service().fetchCategorizedItemsWithTesselCode(
        "A B/C?", [&] { succeeded = true; }, nullptr);
    runUntil([&] { return succeeded; });
    // Only the slash inside the identifier is escaped. Those that separate the segments stay, so
    // the escaping must be applied to the identifier before the path is put together.
    EXPECT_EQ(server().requests().at(0).target, "/v1/properties/A%20B%2FC%3F/items");
}

}  // namespace
}  // namespace ost::test
