#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "SampleServiceHarness.h"
#include "SignInThrottle.h"

namespace ost::sample::test {

namespace {

nlohmann::json memberSignIn(const std::string& login, const std::string& password) {
    return {{"credentials_type", "veyra"},
            {"credentials", {{"veyra_number", login}, {"password", password}}},
            {"device_id", "TEST-DEVICE"}};
}

nlohmann::json guestSignIn(const std::string& first, const std::string& last, const std::string& number) {
    return {{"credentials_type", "confirmation"},
            {"credentials", {{"first_name", first}, {"last_name", last}, {"confirmation_number", number}}},
            {"device_id", "TEST-DEVICE"}};
}

// One sign-in attempt after the clock moved on by `after`, and what it must get: the status and the
// "Retry-After" seconds (0: no such header).
struct Step {
    // Counted from the previous step, not from the start of the scenario.
    std::chrono::seconds after;
    nlohmann::json body;
    int status;
    int retryAfter;
};

struct Scenario {
    std::string name;
    std::vector<Step> steps;
};

// Globals in one source file are initialised in the order they stand, so this one must come before
// `correct`, which reads it.
const std::string right = SampleServiceHarness::memberPassword;
const nlohmann::json wrong = memberSignIn("liora.castellan", "wrong");
const nlohmann::json correct = memberSignIn("liora.castellan", right);

// Five failures at the same instant reach the limit. The fifth is itself still answered 401; only
// the attempt after it meets the wait.
std::vector<Step> fiveFailures(const nlohmann::json& body) {
    return std::vector<Step>(5, Step{std::chrono::seconds(0), body, 401, 0});
}

// `first` is taken by value, so it can be extended and returned without touching the caller's
// list.
std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

TEST(SignInThrottleTest, RepeatedFailuresMakeTheCallerWaitLongerEachTime) {
    using std::chrono::seconds;
    const std::vector<Scenario> scenarios{
        {"a wait after five failures, refusing even the right password, doubling at each later failure",
         fiveFailures(wrong) + std::vector<Step>{{seconds(0), wrong, 429, 60},
                                                 {seconds(30), correct, 429, 30},
                                                 // Once the wait is over, one more try; a miss doubles it.
                                                 {seconds(30), wrong, 401, 0},
                                                 {seconds(0), wrong, 429, 120},
                                                 {seconds(120), wrong, 401, 0},
                                                 {seconds(0), correct, 429, 240},
                                                 {seconds(240), correct, 200, 0},
                                                 // The success cleared the count.
                                                 {seconds(0), wrong, 401, 0}}},
        {"the login counts whatever its case and spacing",
         std::vector<Step>{{seconds(0), memberSignIn("Liora.Castellan", "x"), 401, 0},
                           {seconds(0), memberSignIn(" liora.castellan", "x"), 401, 0},
                           {seconds(0), memberSignIn("LIORA.CASTELLAN", "x"), 401, 0},
                           {seconds(0), wrong, 401, 0},
                           {seconds(0), wrong, 401, 0},
                           {seconds(0), wrong, 429, 60}}},
        {"failures are forgotten after a quiet quarter of an hour",
         std::vector<Step>(4, Step{seconds(0), wrong, 401, 0}) +
             std::vector<Step>{{seconds(15 * 60 + 1), wrong, 401, 0}, {seconds(0), wrong, 401, 0}}},
        {"numbers tried for one name count against the name",
         std::vector<Step>{{seconds(0), guestSignIn("Jonah", "Whitfield", "10000001"), 401, 0},
                           {seconds(0), guestSignIn("jonah", "whitfield", "10000002"), 401, 0},
                           {seconds(0), guestSignIn("Jonah", "Whitfield", "10000003"), 401, 0},
                           {seconds(0), guestSignIn("Jonah", "Whitfield", "10000004"), 401, 0},
                           {seconds(0), guestSignIn("Jonah", "Whitfield", "10000005"), 401, 0},
                           {seconds(0), guestSignIn("Jonah", "Whitfield", "10000006"), 429, 60},
                           {seconds(0), guestSignIn("Jonah", "Whitfield", "44188520"), 429, 60},
                           // Another guest is not held up by Jonah's name.
                           {seconds(0), guestSignIn("Maren", "Holloway", "90417733"), 200, 0}}},
        {"every login of one guest counts against the guest",
         std::vector<Step>{{seconds(0), wrong, 401, 0},
                           {seconds(0), memberSignIn(SampleServiceHarness::memberNumber, "x"), 401, 0},
                           {seconds(0), guestSignIn("Liora", "Castellan", "10000001"), 401, 0},
                           {seconds(0), memberSignIn(SampleServiceHarness::memberNumber, "x"), 401, 0},
                           {seconds(0), guestSignIn("liora", "castellan", "10000002"), 401, 0},
                           {seconds(0), memberSignIn(SampleServiceHarness::memberNumber, right), 429, 60},
                           {seconds(0), correct, 429, 60},
                           {seconds(0), guestSignIn("Liora", "Castellan", "22908370"), 429, 60},
                           {seconds(60), memberSignIn(SampleServiceHarness::memberNumber, right), 200, 0},
                           // The success under one login cleared the guest's count under all of them.
                           {seconds(0), guestSignIn("Liora", "Castellan", "10000003"), 401, 0},
                           {seconds(0), wrong, 401, 0}}},
        {"a wait earned under the user name holds for the Veyra number",
         fiveFailures(wrong) + std::vector<Step>(
                                   5, Step{seconds(0), memberSignIn(SampleServiceHarness::memberNumber, "x"),
                                           429, 60})},
        {"twenty failures from one address make it wait whichever names it tries",
         [] {
             std::vector<Step> steps;
             for (int i = 0; i < 20; ++i) {
                 steps.push_back({seconds(0), memberSignIn("nobody-" + std::to_string(i), "x"), 401, 0});
             }
             steps.push_back({seconds(0), memberSignIn("nobody-20", "x"), 429, 60});
             steps.push_back({seconds(0), correct, 429, 60});
             steps.push_back({seconds(60), correct, 200, 0});
             return steps;
         }()},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        SampleServiceHarness service;
        httplib::Client client("127.0.0.1", service.port());
        int index = 0;
        for (const auto& step : scenario.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            service.clock().advance(step.after);
            auto answer = client.Post("/v1/session", step.body.dump(), "application/json");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, step.status) << answer->body;
            std::string retryAfter = answer->get_header_value("Retry-After");
            EXPECT_EQ(retryAfter.empty() ? 0 : std::stoi(retryAfter), step.retryAfter);
            if (step.status == 429) {
                EXPECT_NE(
                    nlohmann::json::parse(answer->body).value("error", "").find("Too many failed sign-ins"),
                    std::string::npos);
            }
        }
    }
}

// The count per address is kept for the client's block of addresses: another address in the same /24
// goes on with it, one in another block starts afresh.
TEST(SignInThrottleTest, FailuresFromOneAddressBlockCountTogether) {
    struct Case {
        std::string from;
        int status;
    };
    const std::vector<Case> cases{
        {"127.0.0.2", 429},
        {"127.0.0.250", 429},
        {"127.0.1.1", 401},
        {"127.1.0.1", 401},
    };
    SampleServiceHarness service;
    httplib::Client client("127.0.0.1", service.port());
    for (int i = 0; i < SignInThrottle::perAddress.freeFailures; ++i) {
        auto answer = client.Post("/v1/session", memberSignIn("nobody-" + std::to_string(i), "x").dump(),
                                  "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 401);
    }
    for (const auto& check : cases) {
        SCOPED_TRACE(check.from);
        RawConnection connection(service.port(), check.from);
        ASSERT_TRUE(connection.connected());
        std::string body = memberSignIn("nobody-else", "x").dump();
        connection.send(
            fmt::format("POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                        "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                        body.size(), body));
        EXPECT_EQ(RawConnection::statusOf(connection.readUntilClosed(std::chrono::seconds(5))), check.status);
    }
}

}  // namespace ost::sample::test
