#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "service/OSTAnswerStore.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "store/OSTRoomAttributeDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"
#include "store/OSTRoomToRoomAttributeDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;
using nlohmann::json;

// OSTHBR appears twice on purpose: three reservations must lead to a search for only two property
// codes.
const char* const reservationsAnswer = R"([
  {"tessel_code":"OSTHBR","reservation_id":"R1","reservation_name_id":"N1","status":"DUE_IN"},
  {"tessel_code":"OSTCPR","reservation_id":"R2","reservation_name_id":"N2","status":"IN_HOUSE"},
  {"tessel_code":"OSTHBR","reservation_id":"R3","reservation_name_id":"N3","status":"RESERVED"}
])";

// The first property carries nested lists and the second has none, so the code that takes the
// lists apart must accept their absence. The nested entries do not name their property.
const char* const propertiesAnswer = R"([
  {"tessel_code":"OSTHBR","name":"Harbourline Grand",
   "room_attributes":[{"id":"A1","name":"High floor","display_order":1},{"id":"A2","name":"Bay view","display_order":2}],
   "points_of_interest":[{"name":"Lobby","latitude":"40.1","longitude":"-74.2","radius_meters":50}]},
  {"tessel_code":"OSTCPR","name":"Copperline Lodge"}
])";

class WebServiceReservationsTest : public ServiceTest {
  protected:
    OSTWebService& service() { return OSTWebService::shared(); }
};

TEST_F(WebServiceReservationsTest, StoresReservationsThenPropertiesAndAnnouncesBeforeSucceeding) {
    // A room with both attributes, so the stored attributes can be read back through it.
    OSTRoom room;
    room.roomNumber = "101";
    OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({room});
    // Attributes are looked up by room, so without these two pairs the check further down would
    // find nothing even if they were stored correctly.
    OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations(
        {OSTRoomToRoomAttribute{"101", "A1"}, OSTRoomToRoomAttribute{"101", "A2"}});
    server().on("GET", "/v1/reservations", Response{200, reservationsAnswer});
    // Filled in while the server handles the property search. A value of 3 there shows that the
    // reservations were already stored when that request went out; had they been stored later, it
    // would stay at 0.
    size_t reservationsStoredBeforePropertySearch = 0;
    server().on("POST", "/v1/properties/search", [&](const TestHttpServer::Request&) {
        reservationsStoredBeforePropertySearch =
            OSTReservationDatabaseController::shared().fetchReservations().size();
        return Response{200, propertiesAnswer};
    });

    // Records the order of the announcement and the success callback, which a pair of flags could
    // not show.
    std::vector<std::string> events;
    const void* sender = nullptr;
    json userInfo;
    NotificationCenter::shared().addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, [&](const Notification& notification) {
            sender = notification.sender;
            userInfo = notification.userInfo;
            // Read inside the observer: a screen that reloads on this announcement must already
            // find both properties in the store.
            auto properties =
                OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                    {"OSTHBR", "OSTCPR"});
            events.push_back(fmt::format("notified with {} properties", properties.size()));
        });
    bool failed = false;
    service().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::menuReservations, [&] { events.push_back("succeeded"); },
        [&](const OSTServiceError&, bool) { failed = true; });
    // The wait ends at "succeeded", so an announcement that came after it would be missing from
    // the list or out of order.
    runUntil([&] { return !events.empty() && events.back() == "succeeded"; });

    EXPECT_FALSE(failed);
    EXPECT_EQ(events, (std::vector<std::string>{"notified with 2 properties", "succeeded"}));
    EXPECT_EQ(reservationsStoredBeforePropertySearch, 3u);
    EXPECT_EQ(sender, &service());
    // The request type travels as a plain number, and menuReservations arrives as 2. Renumbering
    // the enumeration would change what observers receive.
    EXPECT_EQ(userInfo, json({{"requestType", 2}}));

    auto search = server().requestsTo("POST", "/v1/properties/search").at(0);
    // Each code is sent once, in the order in which it first appears: OSTHBR, OSTCPR, OSTHBR
    // becomes OSTHBR, OSTCPR.
    EXPECT_EQ(search.body,
              R"({"search_type":"tessel_code","criteria":{"tessel_codes":["OSTHBR","OSTCPR"]}})");

    auto stored = OSTReservationDatabaseController::shared().fetchReservations();
    // All three reservations stay, in the order of the answer; only the codes for the search are
    // reduced.
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].reservationId, "R1");
    EXPECT_EQ(stored[2].reservationId, "R3");
    // Reads the attributes back through room 101 and its two pairs. They come out by display
    // order, A1 before A2.
    std::vector<OSTRoomAttribute> attributes;
    OSTRoomAttributeDatabaseController::shared().fetchRoomAttributesWithTesselCode(
        "OSTHBR", "101", [&](std::vector<OSTRoomAttribute> found) { attributes = std::move(found); });
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].name, "High floor");
    EXPECT_EQ(attributes[1].roomAttributeId, "A2");
    auto points =
        OSTPointOfInterestDatabaseController::shared().fetchPointsOfInterestForTesselCodes({"OSTHBR"});
    ASSERT_EQ(points.size(), 1u);
    // The point of interest has no code of its own in the answer. It is taken from the property
    // around it.
    EXPECT_EQ(points[0].tesselCode, "OSTHBR");
    EXPECT_EQ(points[0].name, "Lobby");
}

// Calls the two helpers directly, without the server. Each nested entry must get the code of its
// property, because once the lists are flat nothing else ties an entry to its hotel.
TEST_F(WebServiceReservationsTest, NestedListsAreFlattenedWithTheirPropertyCode) {
    json properties = json::parse(propertiesAnswer);
    json attributes = OSTAnswerStore::getRoomAttributesFromProperties(properties);
    json points = OSTAnswerStore::getPointsOfInterestFromProperties(properties);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0]["id"], "A1");
    EXPECT_EQ(attributes[1]["id"], "A2");
    for (const auto& attribute : attributes) {
        EXPECT_EQ(attribute["tessel_code"], "OSTHBR");
    }
    // Copperline Lodge has no such lists and adds nothing: two attributes and one point, all from
    // OSTHBR.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]["tessel_code"], "OSTHBR");
    EXPECT_FALSE(properties[0]["room_attributes"][0].contains("tessel_code"));  // the answer stays as it was
}

// An empty list is a valid answer, not a failure. It clears the stored reservation, and the
// announcement still goes out so that observers learn of the change.
TEST_F(WebServiceReservationsTest, AGuestWithoutReservationsStillGetsTheAnnouncement) {
    OSTReservation old;
    old.reservationId = "old";
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({old});
    server().on("GET", "/v1/reservations", Response{200, "[]"});
    server().on("POST", "/v1/properties/search", Response{200, "[]"});
    int announcements = 0;
    NotificationCenter::shared().addObserver(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
                                             [&](const Notification&) { ++announcements; });
    bool succeeded = false;
    // The failure callback is null here, as callers may leave out a callback they do not need.
    service().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::foreground, [&] { succeeded = true; }, nullptr);
    runUntil([&] { return succeeded; });

    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
    // The search is sent even without codes, with an empty array and not with a missing key.
    EXPECT_EQ(server().requestsTo("POST", "/v1/properties/search").at(0).json()["criteria"]["tessel_codes"],
              nlohmann::ordered_json::array());
}

// The two steps are not undone together. When the search fails, the reservations from the first
// step stay, the old properties are untouched, and neither the announcement nor success follows.
TEST_F(WebServiceReservationsTest, AFailedPropertySearchKeepsTheNewReservationsAndTheOldProperties) {
    OSTProperty oldProperty;
    oldProperty.tesselCode = "OSTOLD";
    OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({oldProperty});
    server().on("GET", "/v1/reservations", Response{200, reservationsAnswer});
    server().on("POST", "/v1/properties/search", Response{503, R"({"error":"busy"})"});
    int announcements = 0;
    NotificationCenter::shared().addObserver(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
                                             [&](const Notification&) { ++announcements; });
    std::optional<OSTServiceError> error;
    service().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, nullptr, [&](const OSTServiceError& failure, bool) { error = failure; });
    runUntil([&] { return error.has_value(); });

    EXPECT_EQ(error->statusCode, 503);
    EXPECT_EQ(announcements, 0);
    // The three new reservations were stored before the search was answered with 503.
    EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(), 3u);
    // The old property can still be found, so the failed search did not empty the table.
    EXPECT_EQ(OSTPropertyDatabaseController::shared()
                  .fetchMappedTesselCodesToPropertiesForTesselCodes({"OSTOLD"})
                  .size(),
              1u);
}

TEST_F(WebServiceReservationsTest, AReservationThatDoesNotMapIsSkippedAndTheRestStored) {
    OSTReservation old;
    old.reservationId = "old";
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({old});
    server().on(
        "GET", "/v1/reservations",
        Response{200, R"([{"tessel_code":"OSTHBR","reservation_id":"R1"},{"tessel_code":{"code":17}}])"});
    server().on("POST", "/v1/properties/search", Response{200, "[]"});
    bool succeeded = false;
    service().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, [&] { succeeded = true; }, nullptr);
    runUntil([&] { return succeeded; });

    auto stored = OSTReservationDatabaseController::shared().fetchReservations();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].reservationId, "R1");
    EXPECT_EQ(server().requestsTo("POST", "/v1/properties/search").at(0).json()["criteria"]["tessel_codes"],
              json::array({"OSTHBR"}));
}

// An answer that is not a list says nothing about the guest's reservations: the call fails as a server
// error would, and the stored ones stay.
TEST_F(WebServiceReservationsTest, AnAnswerThatIsNotAListFailsAndKeepsTheStoredReservations) {
    OSTReservation old;
    old.reservationId = "old";
    ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({old}));
    server().on("GET", "/v1/reservations",
                Response{200, R"({"tessel_code":"OSTHBR","reservation_id":"R1"})"});
    server().on("POST", "/v1/properties/search", Response{200, "[]"});
    std::optional<OSTServiceError> failure;
    service().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, nullptr, [&](const OSTServiceError& error, bool) { failure = error; });
    runUntil([&] { return failure.has_value(); });

    EXPECT_EQ(failure->code, OSTServiceError::cannotParseResponse);
    auto kept = OSTReservationDatabaseController::shared().fetchReservations();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].reservationId, "old");
    EXPECT_TRUE(server().requestsTo("POST", "/v1/properties/search").empty());
    EXPECT_TRUE(
        logContainsFragment("Error: Could not convert json array to OSTReservation objects. Details:"));
}

// Follows one sign-in through everything it sets up, then sends another request to see that the
// session is really used.
TEST_F(WebServiceReservationsTest, VeyraSignInOpensTheSessionInOrder) {
    server().on("POST", "/v1/session", Response{200, R"({"session_id":"9f86d081884c7d65","user":"liora"})"});
    server().on("GET", "/v1/reservations", Response{200, "[]"});
    int rangingStarts = 0;
    bool headerSetWhenRangingStarted = false;
    // Notes the header at the moment the handler runs. Work started there may send requests of its
    // own, so the session must be in place before the handler is called.
    service().setSignInHandler([&] {
        ++rangingStarts;
        headerSetWhenRangingStarted = OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField(
                                          "Authorization") == "9f86d081884c7d65";
    });
    std::optional<OSTSession> session;
    service().authenticateWithVeyraNumber(
        " 200145877", "harbour lights ", [&](std::optional<OSTSession> opened) { session = opened; },
        nullptr);
    runUntil([&] { return session.has_value(); });

    auto signIn = server().requestsTo("POST", "/v1/session").at(0);
    std::string vendorId = OSTSessionManager::shared().vendorId();
    // The spaces in the number and the password are sent as typed; nothing is trimmed. The doubled
    // braces in the format string stand for single ones in the body.
    EXPECT_EQ(signIn.body,
              fmt::format(R"({{"credentials_type":"veyra","credentials":{{"veyra_number":" 200145877",)"
                          R"("password":"harbour lights "}},"device_id":"{}"}})",
                          vendorId));
    EXPECT_EQ(session->sessionId, "9f86d081884c7d65");
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2), "9f86d081884c7d65");
    EXPECT_TRUE(OSTSessionManager::shared().isVeyraMember());
    EXPECT_EQ(rangingStarts, 1);
    EXPECT_TRUE(headerSetWhenRangingStarted);
    // A successful sign-in turns on all three notification types, in contrast to a refused one.
    for (const char* name : {"welcome", "checkInCheckOut", "serviceRequests"}) {
        EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor(name)) << name;
    }
    // Both preferences must exist as an empty array and an empty object after sign-in, not be
    // absent, since the check compares with those exact values.
    auto& preferences = context().preferences();
    EXPECT_EQ(preferences.objectForKey(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT),
              json::array());
    EXPECT_EQ(preferences.objectForKey(OST_VALET_SERVICE_TICKET_NUMBER_HASHES), json::object());

    // The very next request carries the new session and the stored user.
    service().fetchReservationsAndPropertiesWithRequestType(OSTRequestType::signIn, nullptr, nullptr);
    // Both callbacks are null, so the test can only wait for the request to show up at the server.
    runUntil([&] { return !server().requestsTo("GET", "/v1/reservations").empty(); });
    auto next = server().requestsTo("GET", "/v1/reservations").at(0);
    // The header holds the bare session identifier, without a scheme in front of it. The user name
    // comes from the sign-in answer.
    EXPECT_EQ(next.header("Authorization"), "9f86d081884c7d65");
    EXPECT_EQ(next.header("User"), "liora");
}

TEST_F(WebServiceReservationsTest, ConfirmationSignInIsNoVeyraMembershipAndKeepsTheDeviceIdentifier) {
    server().on("POST", "/v1/session", Response{200, R"({"session_id":"abc"})"});
    std::string vendorId = OSTSessionManager::shared().vendorId();
    // 36 characters is the length of a UUID written with its hyphens. The second read must give
    // the same value, and the sign-in below must send it too.
    EXPECT_EQ(vendorId.size(), 36u);
    EXPECT_EQ(vendorId, OSTSessionManager::shared().vendorId());
    std::optional<OSTSession> session;
    service().authenticateWithFirstName(
        "Jonah", "Whitfield", "44188520", [&](std::optional<OSTSession> opened) { session = opened; },
        nullptr);
    runUntil([&] { return session.has_value(); });

    auto body = server().requestsTo("POST", "/v1/session").at(0).body;
    EXPECT_EQ(body,
              fmt::format(R"({{"credentials_type":"confirmation","credentials":{{"first_name":"Jonah",)"
                          R"("last_name":"Whitfield","confirmation_number":"44188520"}},"device_id":"{}"}})",
                          vendorId));
    // The kind of credentials is kept next to the session. A guest can therefore be logged in
    // without being a Veyra member, and the two questions need separate checks.
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY), "confirmation");
    EXPECT_FALSE(OSTSessionManager::shared().isVeyraMember());
    EXPECT_TRUE(OSTSessionManager::shared().isLoggedIn());
    // This answer names no user, so the header must be absent and not sent empty.
    EXPECT_EQ(OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField("User"), std::nullopt);
}

TEST_F(WebServiceReservationsTest, ASignInAnswerWithoutAUsableSessionOpensNoSession) {
    // The identifier is an object instead of text. The HTTP call worked, so the success callback
    // runs, but with no session in it: callers must check the optional before going on.
    server().on("POST", "/v1/session", Response{200, R"({"session_id":{"id":12345}})"});
    int rangingStarts = 0;
    service().setSignInHandler([&] { ++rangingStarts; });
    bool called = false;
    // Starts out holding a session, so that the nullopt below can only have come from the
    // callback.
    std::optional<OSTSession> session{OSTSession{}};
    service().authenticateWithVeyraNumber(
        "1", "2",
        [&](std::optional<OSTSession> opened) {
            called = true;
            session = opened;
        },
        nullptr);
    runUntil([&] { return called; });

    EXPECT_EQ(session, std::nullopt);
    EXPECT_TRUE(logContainsFragment("Error: Could not convert json to OSTSession object. Details:"));
    EXPECT_FALSE(OSTSessionManager::shared().isLoggedIn());
    // The sign-in handler and the notification types depend on a session being opened, not merely
    // on a 200 answer.
    EXPECT_EQ(rangingStarts, 0);
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor("welcome"));
}

// Sends the same change twice, first refused and then accepted. The stored preference and the
// announcement must follow the second answer only.
TEST_F(WebServiceReservationsTest, APreferenceChangeIsStoredOnlyOnceTheServiceAcceptsIt) {
    // Turns the types on first, so that switching one off is a visible change.
    OSTNotificationManager::shared().setNotificationTypesAfterLogin();
    int settingsChanged = 0;
    NotificationCenter::shared().addObserver(OST_APP_SETTINGS_CHANGED_NOTIFICATION,
                                             [&](const Notification&) { ++settingsChanged; });
    server().on("PUT", "/v1/notifications/preferences", Response{500, R"({"error":"down"})"});
    std::optional<int> status;
    // Starts as true, so the check for false also proves that the callback delivered a value.
    bool offline = true;
    service().updateNotificationPreferenceFor("checkInCheckOut", false, nullptr,
                                              [&](const OSTServiceError&, bool isOffline, int statusCode) {
                                                  status = statusCode;
                                                  offline = isOffline;
                                              });
    runUntil([&] { return status.has_value(); });
    EXPECT_EQ(*status, 500);
    EXPECT_FALSE(offline);
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_EQ(settingsChanged, 0);

    // Registers the same route again, and from here on the call succeeds. The answer does not
    // mention checkInCheckOut, so the value stored below cannot have been read from it.
    server().on("PUT", "/v1/notifications/preferences", Response{200, R"({"welcome":true})"});
    bool succeeded = false;
    service().updateNotificationPreferenceFor(
        "checkInCheckOut", false, [&] { succeeded = true; }, nullptr);
    runUntil([&] { return succeeded; });
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("welcome"));
    // One announcement over both attempts: the refused change caused none.
    EXPECT_EQ(settingsChanged, 1);
    auto sent = server().requestsTo("PUT", "/v1/notifications/preferences");
    ASSERT_EQ(sent.size(), 2u);
    // The body carries the complete set of types with the new value merged in, not just the type
    // that changed.
    EXPECT_EQ(sent[1].body, R"({"welcome":true,"checkInCheckOut":false,"serviceRequests":true})");
}

TEST_F(WebServiceReservationsTest, TheDeviceTokenIsSentAsLowerCaseHexAndFailuresAreOnlyLogged) {
    // Bytes below 0x10 need their leading zero: 0x00 becomes "00" and 0x03 becomes "03". Without
    // it the text would be shorter and stand for another token. 0xAB shows the lower case.
    std::vector<uint8_t> token{0x00, 0xAB, 0x10, 0xFF, 0x7C, 0x03};
    EXPECT_EQ(OSTWebService::deviceTokenText(token), "00ab10ff7c03");
    EXPECT_EQ(OSTWebService::deviceTokenText({}), "");

    server().on("POST", "/v1/notifications/registration", Response{500, "{}"});
    service().registerForNotificationsWithToken(token);
    // Registration takes no callbacks, so the log line is the only sign that the refusal was
    // noticed.
    runUntil([&] { return logContainsFragment("Error: Couldn't register for notifications. Details:"); });
    auto sent = server().requestsTo("POST", "/v1/notifications/registration").at(0);
    EXPECT_EQ(sent.body, R"({"device_type":"iOS","device_token":"00ab10ff7c03"})");
}

TEST_F(WebServiceReservationsTest, TheAccountSummaryIsMappedAndSignOutReadsNoAnswer) {
    server().on(
        "GET", "/v1/vy/summary",
        Response{200,
                 R"({"total_points":48210,"tier":"Gold","name":"Liora Castellan","vy_number":"200145877"})"});
    // A 204 has no body, so signing out must not try to parse one, or it would fail after the
    // session was closed.
    server().on("DELETE", "/v1/session", Response{204, ""});
    std::optional<OSTVYAccount> account;
    bool signedOut = false;
    service().fetchVYAccountAndOnSuccess([&](std::optional<OSTVYAccount> summary) { account = summary; },
                                         nullptr);
    service().closeSessionOnSuccess([&] { signedOut = true; }, nullptr);
    // Both calls are under way together, and neither may hold up the other.
    runUntil([&] { return account.has_value() && signedOut; });
    EXPECT_EQ(account->totalPoints, 48210);
    EXPECT_EQ(account->tier, "Gold");
}

}  // namespace
}  // namespace ost::test
