/*
 * Sends real requests over loopback to a server that answers with a redirect, and checks what
 * reaches the place it points to. The table gives the request, the redirect and the expected
 * arrival. The test prepares both servers, sets the session headers if the case wants them, sends
 * the request to "/start" and then looks for arrivals at "/end". A refused redirect must end in an
 * error with nothing sent on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "service/OSTHTTPSessionManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// One request answered with a redirect, and where it went next over loopback: the same server is
// the same origin, a second server on another port is another origin.
struct RedirectCase {
    const char* name;
    HTTPMethod method;
    bool body;
    bool signedIn;  // the session headers are set
    int status;
    bool toOtherOrigin;
    // Expected: none when the redirect fails; else the method and body that arrived at the target.
    std::optional<std::string> arrivedAs;
    // Rows that leave this out expect no body at the target.
    bool bodyArrived = false;
};

// Rows differ in few columns, so that each shows what decides. A GET may go to another origin when
// signed out but not when signed in, and a DELETE without a body is held back by its session
// headers alone. A 303 turns the POST into a GET that drops the body, yet to another origin it is
// still refused.
const RedirectCase redirectCases[] = {
    {"PlainGetToAnotherOrigin", HTTPMethod::GET, false, false, 302, true, "GET"},
    {"SignedInGetToAnotherOrigin", HTTPMethod::GET, false, true, 302, true, std::nullopt},
    {"SignedInGetToTheSameOrigin", HTTPMethod::GET, false, true, 301, false, "GET"},
    {"PostToTheSameOriginKeepsItsBody", HTTPMethod::POST, true, false, 307, false, "POST", true},
    {"PostToAnotherOrigin", HTTPMethod::POST, true, false, 307, true, std::nullopt},
    {"SignInPostToAnotherOrigin", HTTPMethod::POST, true, true, 308, true, std::nullopt},
    {"PostSeeOtherOnTheSameOriginBecomesAGet", HTTPMethod::POST, true, false, 303, false, "GET", false},
    {"PostSeeOtherToAnotherOrigin", HTTPMethod::POST, true, false, 303, true, std::nullopt},
    {"BodilessDeleteSignedInToAnotherOrigin", HTTPMethod::DELETE, false, true, 307, true, std::nullopt},
};

class RedirectTest : public ServiceTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(RedirectTest, ABodyOrCredentialsNeverLeaveTheirOrigin) {
    const RedirectCase& c = GetParam();
    // Runs in every case, even when it is not the target, so the test can show that nothing
    // reached it.
    TestHttpServer elsewhere;
    TestHttpServer& target = c.toOtherOrigin ? elsewhere : server();
    std::string method = OSTHTTPSessionManager::methodName(c.method);
    // The Location is put together here because the target's root is known only once its server
    // runs.
    server().on(method, "/start",
                Response{c.status, "", "text/plain", {}, false, {{"Location", target.root() + "/end"}}});
    for (TestHttpServer* each : {&server(), &elsewhere}) {
        // Both servers accept "/end" with each of these methods, so a request sent on wrongly is
        // answered and recorded instead of failing for another reason.
        for (const char* arriving : {"GET", "POST", "PUT", "DELETE"}) {
            each->on(arriving, "/end", Response{200, R"({"arrived":true})"});
        }
    }
    if (c.signedIn) {
        OSTSessionManager::shared().setupNodeMocksSessionDataWithUser("guest-7");
        OSTWebService::shared().setAuthorizationHeaderFor("veyra", "secret-session");
    }
    std::optional<nlohmann::ordered_json> body;
    if (c.body) {
        body = nlohmann::ordered_json{{"password", "harbour-lights"}};
    }

    std::optional<nlohmann::json> answer;
    std::optional<OSTServiceError> error;
    OSTHTTPSessionManager::sharedManager().request(
        c.method, server().root() + "/start", body, [&](nlohmann::json value, int) { answer = value; },
        [&](const OSTServiceError& failure) { error = failure; });
    runUntil([&] { return answer || error; });

    std::vector<TestHttpServer::Request> arrived;
    // When the target is the same server, its list also holds the request to "/start", which must
    // not count as an arrival.
    for (const auto& request : target.requests()) {
        if (request.path == "/end") {
            arrived.push_back(request);
        }
    }
    if (!c.arrivedAs) {
        ASSERT_TRUE(error.has_value());
        // The error carries the redirect's own status, such as 307, because an answer did arrive.
        EXPECT_EQ(error->statusCode, c.status);
        EXPECT_TRUE(arrived.empty()) << "nothing is sent on";
        EXPECT_TRUE(elsewhere.requests().empty());
        return;
    }
    ASSERT_TRUE(answer.has_value()) << (error ? error->localizedDescription : "");
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].method, *c.arrivedAs);
    // The password's text shows whether the body came along: present after a 307, absent after a
    // 303.
    EXPECT_EQ(arrived[0].body.find("harbour-lights") != std::string::npos, c.bodyArrived) << arrived[0].body;
    // The rows that are signed in and followed stay on one origin, so there both session headers
    // must arrive; signed out, neither may.
    EXPECT_EQ(arrived[0].header("Authorization").has_value(), c.signedIn);
    EXPECT_EQ(arrived[0].header("User").has_value(), c.signedIn);
}

std::string caseName(const ::testing::TestParamInfo<RedirectCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Redirects, RedirectTest, ::testing::ValuesIn(redirectCases), caseName);

}  // namespace
}  // namespace ost::test
