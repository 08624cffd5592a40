/*
 * Exercises signing in, signing out and session expiry through the sample service's HTTP
 * interface. Two builders make the sign-in bodies for the two credential types, and each test
 * starts a harness of its own, which supplies the server, the request helpers and a clock that the
 * test moves by hand. Whether a session is open is read from outside: a GET of /v1/reservations
 * with its identifier answers 200 while it lives and 401 once it has ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "HexText.h"
#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

nlohmann::json veyraSignIn(const std::string& login, const std::string& password) {
    return {{"credentials_type", "veyra"},
            {"credentials", {{"veyra_number", login}, {"password", password}}},
            {"device_id", "TEST-DEVICE"}};
}

nlohmann::json confirmationSignIn(const std::string& first, const std::string& last,
                                  const std::string& number) {
    return {{"credentials_type", "confirmation"},
            {"credentials", {{"first_name", first}, {"last_name", last}, {"confirmation_number", number}}},
            {"device_id", "TEST-DEVICE"}};
}

// 32 hex digits spell 16 bytes, the 128 bits of the test name. The type check comes first because
// get<std::string>() throws on any other JSON type, and a missing session_id arrives here as null.
bool isSessionId(const nlohmann::json& value) {
    return value.is_string() && value.get<std::string>().size() == 32 &&
           HexText::isHex(value.get<std::string>());
}

}  // namespace

TEST(SessionTest, CorrectCredentialsOpenSessionsWithRandom128BitIdentifiers) {
    SampleServiceHarness service;
    std::set<std::string> ids;
    // The third and fourth bodies change the case of the login and of the names, so both lookups
    // have to ignore case.
    for (const auto& body :
         {veyraSignIn(SampleServiceHarness::memberLogin, SampleServiceHarness::memberPassword),
          veyraSignIn(SampleServiceHarness::memberNumber, SampleServiceHarness::memberPassword),
          veyraSignIn("LIORA.Castellan", SampleServiceHarness::memberPassword),
          confirmationSignIn("jonah", "WHITFIELD", "44188520")}) {
        auto answer = service.send("POST", "/v1/session", body);
        ASSERT_EQ(answer.status, 200) << body.dump();
        EXPECT_TRUE(isSessionId(answer.body["session_id"])) << answer.body.dump();
        EXPECT_TRUE(answer.body["user"].is_string());
        ids.insert(answer.body["session_id"].get<std::string>());
    }
    // A set drops duplicates, so four entries mean that each sign-in received an identifier of its
    // own.
    EXPECT_EQ(ids.size(), 4u);
}

TEST(SessionTest, WrongCredentialsAre401WithAJsonError) {
    SampleServiceHarness service;
    // All six bodies are well formed, so the answer must be 401 and not the 400 of a body that
    // cannot be read. No name fails often enough here to reach the five failures after which
    // SignInThrottleTest expects 429; many more cases for one name would.
    for (const auto& body : {veyraSignIn(SampleServiceHarness::memberLogin, "harbour-lights "),
                             veyraSignIn(SampleServiceHarness::memberLogin, ""),
                             veyraSignIn("nobody", SampleServiceHarness::memberPassword),
                             veyraSignIn("jonah", ""),  // a guest without a Veyra account has no password
                             confirmationSignIn("Jonah", "Whitfield", "44172810"),  // someone else's number
                             confirmationSignIn("Jonah", "Whitfield", "")}) {
        auto answer = service.send("POST", "/v1/session", body);
        EXPECT_EQ(answer.status, 401) << body.dump();
        EXPECT_TRUE(answer.body["error"].is_string()) << body.dump();
    }
}

TEST(SessionTest, MalformedSignInBodiesAre400WithAJsonError) {
    SampleServiceHarness service;
    auto valid = veyraSignIn(SampleServiceHarness::memberLogin, SampleServiceHarness::memberPassword);
    // Both helpers damage one part of a copy, so `valid` stays whole for the next case and a 400
    // can only come from that part.
    auto without = [&](const char* key) {
        auto body = valid;
        body.erase(key);
        return body.dump();
    };
    auto withCredential = [&](const char* key, nlohmann::json value) {
        auto body = valid;
        body["credentials"][key] = std::move(value);
        return body.dump();
    };
    auto typed = valid;
    typed["credentials_type"] = "pin";
    // The cases are raw text because some cannot be built as JSON values: the empty body, the
    // object cut off after its colon, and the byte 0xFF, which is never valid in UTF-8.
    for (const std::string& body :
         {std::string(""), std::string("{\"credentials_type\":"), std::string("[1,2]"),
          std::string("\"veyra\""), std::string("null"), without("credentials"), without("credentials_type"),
          without("device_id"), typed.dump(), withCredential("password", 1234),
          withCredential("veyra_number", nullptr),
          std::string("{\"credentials_type\":\"veyra\",\"credentials\":[],\"device_id\":\"D\"}"),
          std::string("{\"a\":\"\xff\"}")}) {
        auto answer = service.send("POST", "/v1/session", body);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_TRUE(answer.body["error"].is_string()) << body;
    }
    // The service must still be answering after all those bodies.
    EXPECT_EQ(service.get("/healthz").status, 200);
}

TEST(SessionTest, DeletingTheSessionEndsItAndOnlyIt) {
    SampleServiceHarness service;
    // Both sessions belong to the same guest, so the deletion has to go by identifier and not by
    // guest.
    auto ending = service.signInMember();
    auto staying = service.signInMember();
    ASSERT_EQ(service.get("/v1/reservations", ending).status, 200);

    EXPECT_EQ(service.send("DELETE", "/v1/session", std::string(), ending).status, 200);

    EXPECT_EQ(service.get("/v1/reservations", ending).status, 401);
    EXPECT_EQ(service.send("DELETE", "/v1/session", std::string(), ending).status, 401);
    EXPECT_EQ(service.get("/v1/reservations", staying).status, 200);
}

TEST(SessionTest, ChainEndpointsAnswer401WithoutAKnownSession) {
    SampleServiceHarness service;
    auto session = service.signInMember();
    // The cases are no value, an empty one, a well-formed identifier the service did not issue,
    // and a real one behind "Bearer ". The last shows that the identifier is expected bare.
    for (const auto& header : std::initializer_list<std::optional<std::string>>{
             std::nullopt, std::string(), std::string("0123456789abcdef0123456789abcdef"),
             "Bearer " + session}) {
        for (const auto& path : {"/v1/reservations", "/v1/vy/summary", "/v1/properties/OSTHBR/items",
                                 "/v1/properties/OSTHBR/reservations/5512001/rooms",
                                 "/v1/stays/5512003/folio", "/v1/properties/OSTCPR/stays/5512003/items"}) {
            auto answer = service.get(path, header);
            EXPECT_EQ(answer.status, 401) << path;
            EXPECT_EQ(answer.body["error"], "Caller is not authenticated.") << path;
        }
        EXPECT_EQ(service.send("DELETE", "/v1/session", std::string(), header).status, 401);
    }
}

TEST(SessionTest, SessionsEndAfterADayUnusedAndAGuestKeepsTheNewestTwenty) {
    SampleServiceHarness service;
    auto used = service.signInMember();
    auto unused = service.signInMember();
    service.clock().advance(std::chrono::hours(23));
    EXPECT_EQ(service.get("/v1/reservations", used).status, 200);
    // The clock now stands at 24 hours and 1 second. `used` was last seen at 23 hours, so it has
    // been idle for just over an hour, while `unused` has been idle since its sign-in: expiry
    // counts from the last use.
    service.clock().advance(std::chrono::hours(1) + std::chrono::seconds(1));
    EXPECT_EQ(service.get("/v1/reservations", used).status, 200) << "used an hour ago";
    EXPECT_EQ(service.get("/v1/reservations", unused).status, 401) << "unused for a day and a second";
    EXPECT_EQ(service.send("DELETE", "/v1/session", std::string(), unused).status, 401);

    // Twenty more sessions for the same guest close the oldest; another guest's stay open.
    auto other = service.signInGuest();
    std::vector<std::string> newer;
    for (std::size_t i = 0; i < SessionRegistry::sessionsPerGuest; ++i) {
        newer.push_back(service.signInMember());
    }
    // `used` was the member's one open session, so twenty more make twenty-one and the oldest has
    // to go. The first of the new ones is still within the limit.
    EXPECT_EQ(service.get("/v1/reservations", used).status, 401);
    EXPECT_EQ(service.get("/v1/reservations", newer.front()).status, 200);
    EXPECT_EQ(service.get("/v1/reservations", newer.back()).status, 200);
    EXPECT_EQ(service.get("/v1/reservations", other).status, 200);
    // Twenty of the member's and one of the other guest's; sessions that expired or were pushed
    // out no longer count.
    EXPECT_EQ(service.server().sessions().openCount(), SessionRegistry::sessionsPerGuest + 1);
}

}  // namespace ost::sample::test
