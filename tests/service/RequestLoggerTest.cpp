/*
 * Checks that the request log stays useful without giving away secrets. The fixture tests run
 * whole calls against the test server and then search the captured log text. The redaction tests
 * call the logger's static functions directly with bodies and URLs, including values nested far
 * deeper than an answer may be. Logging is off until startLogging() is called, so a test that
 * expects log lines has to call it before its first request.
 */
#include <gtest/gtest.h>

#include <string>

#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTUberWebService.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

class RequestLoggerTest : public ServiceTest {
  protected:
    std::string wholeLog() {
        std::string text;
        for (const auto& line : log().lines()) {
            text += line + "\n";
        }
        return text;
    }
};

TEST_F(RequestLoggerTest, SecretsNeverReachTheLog) {
    OSTHTTPRequestLogger::shared().startLogging();
    OSTServiceSettings::shared().rideServerToken = "ride-token-0042";
    server().on("POST", "/v1/session", Response{200, R"({"session_id":"9f86d081884c7d65","user":"liora"})"});
    // The reservations come with a 401, so this covers the body of a failed answer too; that is
    // why the flag for this call is set in the failure callback.
    server().on(
        "GET", "/v1/reservations",
        Response{401, R"([{"reservation_id":"R1","confirmation_number":"77001234","guest_name":"Liora"}])"});
    server().on("GET", "/v1/estimates/time", Response{200, R"({"times":[]})"});

    bool signedIn = false;
    OSTWebService::shared().authenticateWithVeyraNumber(
        "200145877", "harbour-lights", [&](auto) { signedIn = true; }, nullptr);
    runUntil([&] { return signedIn; });
    bool confirmed = false;
    // This sign-in uses a confirmation number in place of a password, so the number is a secret in
    // the request itself.
    OSTWebService::shared().authenticateWithFirstName(
        "Jonah", "Whitfield", "44188520", [&](auto) { confirmed = true; }, nullptr);
    runUntil([&] { return confirmed; });
    bool fetched = false;
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, nullptr, [&](const OSTServiceError&, bool) { fetched = true; });
    runUntil([&] { return fetched; });
    bool estimated = false;
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "1", "2", [&](auto) { estimated = true; }, nullptr);
    runUntil([&] { return estimated; });

    std::string text = wholeLog();
    // The list mixes secrets that are sent, such as the password, with ones that are received,
    // such as the session id.
    for (const char* secret :
         {"harbour-lights", "44188520", "9f86d081884c7d65", "77001234", "ride-token-0042"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is in the log:\n" << text;
    }
    // What is not secret is still there to read.
    EXPECT_NE(text.find("POST '" + server().root() + "/v1/session'"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("veyra_number":"200145877")"), std::string::npos);
    EXPECT_NE(text.find(R"("password":"<redacted>")"), std::string::npos);
    EXPECT_NE(text.find(R"("Authorization":"<redacted>")"), std::string::npos);
    EXPECT_NE(text.find(R"("guest_name":"Liora")"), std::string::npos);
    EXPECT_NE(text.find("/v1/estimates/time?start_latitude=1"), std::string::npos) << text;
}

TEST_F(RequestLoggerTest, NothingIsLoggedUntilStarted) {
    server().on("GET", "/v1/vy/summary", Response{200, R"({"name":"Liora"})"});
    bool done = false;
    // The flag is set only on success, so the request really was made and its absence from the log
    // is due to logging being off.
    OSTWebService::shared().fetchVYAccountAndOnSuccess([&](auto) { done = true; }, nullptr);
    runUntil([&] { return done; });
    EXPECT_FALSE(logContainsFragment("/v1/vy/summary"));
}

TEST(RequestLoggerRedactionTest, RedactsByKeyAtAnyDepthAndInQueries) {
    // "Password" shows that the case of a key does not matter, and "session" that the whole key
    // must match: it is kept although "session_id" is redacted.
    auto body = nlohmann::ordered_json::parse(
        R"({"credentials":{"Password":"p","first_name":"J"},"list":[{"session_id":"s"}],"session":"keep"})");
    EXPECT_EQ(
        OSTHTTPRequestLogger::redacted(body).dump(),
        R"({"credentials":{"Password":"<redacted>","first_name":"J"},"list":[{"session_id":"<redacted>"}],)"
        R"("session":"keep"})");
    EXPECT_EQ(OSTHTTPRequestLogger::redactedURL("http://h/v1/e?a=1&server_token=x&b=2"),
              "http://h/v1/e?a=1&server_token=<redacted>&b=2");
    EXPECT_EQ(OSTHTTPRequestLogger::redactedURL("http://h/v1/e"), "http://h/v1/e");
    // Text that is not JSON has no keys to redact by, so only its size is written: 10 characters
    // of name, the equals sign and 3 of value make 14.
    EXPECT_EQ(OSTHTTPRequestLogger::redactedBody("session_id=abc"), "<14 bytes that are not JSON>");
}

TEST(RequestLoggerRedactionTest, EveryKeyThatCanHoldAConfirmationNumberIsRedacted) {
    // A reservation id can hold the confirmation number, so its spellings are treated like those
    // of the number itself, in bodies and in queries.
    for (const char* key : {"confirmation_number", "confirmationNumber", "confirmation", "reservation_id",
                            "reservationId", "Reservation_ID"}) {
        nlohmann::ordered_json answer = {{"stays", {{{key, "77001234"}, {"guest_name", "Liora"}}}}};
        std::string text = OSTHTTPRequestLogger::redacted(answer).dump();
        EXPECT_EQ(text.find("77001234"), std::string::npos) << key << ": " << text;
        EXPECT_NE(text.find("Liora"), std::string::npos) << text;
        EXPECT_EQ(OSTHTTPRequestLogger::redactedURL(std::string("http://h/v1/e?") + key + "=77001234"),
                  std::string("http://h/v1/e?") + key + "=<redacted>");
    }
}

// However deep a value is nested, the walk stops at the depth an answer may have.
TEST(RequestLoggerRedactionTest, DeepNestingIsCutOffNotWalked) {
    // Built from the inside out, with each level moved into the next. Copying instead would walk
    // all the levels made so far on each round, and recurse as deep as they go.
    nlohmann::ordered_json deep = "bottom";
    for (int level = 0; level < 100'000; ++level) {
        nlohmann::ordered_json outer = nlohmann::ordered_json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    nlohmann::ordered_json cut = OSTHTTPRequestLogger::redacted(deep);
    const nlohmann::ordered_json* inner = &cut;
    int levels = 0;
    // Goes inwards until something is not a list. The result must be 256 lists with the marker in
    // place of the next one.
    while (inner->is_array()) {
        inner = &(*inner)[0];
        ++levels;
    }
    EXPECT_EQ(levels, 256);
    EXPECT_EQ(*inner, OSTHTTPRequestLogger::nestedTooDeepMarker);

    // 100,000 opening and as many closing brackets make the 200000 bytes in the message; a body
    // this deep is described and not printed.
    std::string body = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_EQ(OSTHTTPRequestLogger::redactedBody(body), "<200000 bytes nested too deeply>");
    // Exactly at the limit the body is still written out, so the limit is inclusive.
    std::string shallow = std::string(256, '[') + std::string(256, ']');
    EXPECT_EQ(OSTHTTPRequestLogger::redactedBody(shallow).substr(0, 3), "[[[");
}

}  // namespace
}  // namespace ost::test
