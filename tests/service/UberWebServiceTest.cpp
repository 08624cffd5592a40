/*
 * Checks the ride estimate client against the scripted server: what it sends, how it maps the
 * answers and how it reports failures. A test scripts an answer, makes the call, waits for the
 * callback and then examines the request the server recorded. Time estimates are turned into
 * records, while price estimates are passed on as the JSON they came as. The ride token and host
 * are settings of their own, and nothing of the guest's session may go along with these requests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "service/OSTHTTPSessionManager.h"
#include "service/OSTUberWebService.h"
#include "service/ServiceTestFixture.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;
using nlohmann::json;

class UberWebServiceTest : public ServiceTest {
  protected:
    // The base constructor has already pointed the ride host at the scripted server, so the token
    // is the one setting left to fill in.
    UberWebServiceTest() { OSTServiceSettings::shared().rideServerToken = "tok-en_123"; }

    // The position differs from the one the tests pass as the start, so a mix-up of the two ends
    // of the ride would show.
    static OSTProperty hotel() {
        OSTProperty property;
        property.tesselCode = "OSTHBR";
        property.latitude = "40.70000000";
        property.longitude = "-74.01000000";
        return property;
    }
};

TEST_F(UberWebServiceTest, TimeEstimatesAreAskedForThePositionAndMappedToRecords) {
    server().on("GET", "/v1/estimates/time",
                Response{200, R"({"times":[{"product_id":"p1","display_name":"uberX","estimate":420},
                                           {"product_id":"p2","display_name":"uberXL","estimate":89}]})"});
    // A signed-in guest's headers for the chain's service must not travel to the ride service.
    OSTHTTPSessionManager::sharedManager().setValue("session-7f3a", "Authorization");
    OSTHTTPSessionManager::sharedManager().setValue("liora", "User");
    // The outer optional marks that the callback ran, the inner one whether the answer could be
    // mapped; the wait needs the first and the assertion the second.
    std::optional<std::optional<std::vector<OSTUberEstimate>>> result;
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "40.71280000", "-74.00600000", [&](auto estimates) { result = estimates; }, nullptr);
    runUntil([&] { return result.has_value(); });

    ASSERT_TRUE(result->has_value());
    // Two dereferences, one for each optional; the assertion above has made sure that the inner
    // one holds a list.
    const auto& estimates = **result;
    ASSERT_EQ(estimates.size(), 2u);
    EXPECT_EQ(estimates[0].productId, "p1");
    EXPECT_EQ(estimates[1].displayName, "uberXL");
    EXPECT_EQ(estimates[1].timeEstimate, 89);
    // Throws if no such request was recorded, which fails the test before a header is looked at.
    auto request = server().requestsTo("GET", "/v1/estimates/time").at(0);
    // The token travels in the header and not as a `server_token` parameter. Since the shared
    // session manager was given another Authorization value above, this also shows that the ride
    // client doesn't take its headers from there.
    EXPECT_EQ(request.header("Authorization"), "Token tok-en_123");
    EXPECT_FALSE(request.header("User").has_value());
    EXPECT_FALSE(request.param("server_token").has_value());
    EXPECT_EQ(request.param("start_latitude"), "40.71280000");
    EXPECT_EQ(request.param("start_longitude"), "-74.00600000");
    EXPECT_EQ(request.header("Accept-Language"), "en");
    EXPECT_TRUE(request.body.empty());
}

TEST_F(UberWebServiceTest, TimesThatDoNotMapGiveNoList) {
    // `times` is an object here where a list is expected, and its id is a number: valid JSON that
    // can't be mapped.
    server().on("GET", "/v1/estimates/time", Response{200, R"({"times":{"product_id":5}})"});
    bool called = false;
    // Starts out holding an empty list, so finding std::nullopt later proves that the callback
    // passed no list. Starting from std::nullopt would prove nothing.
    std::optional<std::vector<OSTUberEstimate>> estimates{std::vector<OSTUberEstimate>{}};
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "1", "2",
        [&](auto mapped) {
            called = true;
            estimates = mapped;
        },
        nullptr);
    runUntil([&] { return called; });
    // The success callback is still called when mapping fails, but with no list, which a caller
    // must tell apart from an empty one.
    EXPECT_EQ(estimates, std::nullopt);
    EXPECT_TRUE(logContainsFragment("Could not convert json array to OSTUberEstimate objects"));
}

TEST_F(UberWebServiceTest, PriceEstimatesGoToThePropertyAndComeBackAsTheyWere) {
    const char* prices = R"([{"product_id":"p2","estimate":"$15-20"},{"product_id":"p9","estimate":"$40"}])";
    // Doubled braces are literal ones to fmt, so the body becomes {"prices":[...]} with the list
    // above put in unchanged.
    server().on("GET", "/v1/estimates/price", Response{200, fmt::format(R"({{"prices":{}}})", prices)});
    std::optional<json> received;
    OSTUberWebService::shared().fetchPriceEstimatesFromLatitude(
        "40.71280000", "-74.00600000", hotel(), [&](json list) { received = list; }, nullptr);
    runUntil([&] { return received.has_value(); });

    // Compared as parsed JSON, so spacing plays no part, but both entries must come back with
    // their fields as sent.
    EXPECT_EQ(*received, json::parse(prices));
    auto request = server().requestsTo("GET", "/v1/estimates/price").at(0);
    // The property's position is sent as the end of the ride, as the exact strings it was stored
    // with and not reformatted as numbers.
    EXPECT_EQ(request.param("end_latitude"), "40.70000000");
    EXPECT_EQ(request.param("end_longitude"), "-74.01000000");
    EXPECT_EQ(request.header("Authorization"), "Token tok-en_123");
    EXPECT_FALSE(request.param("server_token").has_value());
}

// Sets two kinds of failure side by side: an answer of 401 from the server, and a request that
// can't be built because the property lacks a latitude.
TEST_F(UberWebServiceTest, FailuresCarryTheOfflineFlagAndAPropertyWithoutPositionIsRefused) {
    server().on("GET", "/v1/estimates/time", Response{401, R"({"message":"Invalid token"})"});
    std::optional<bool> timeOffline;
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude("1", "2", nullptr,
                                                             [&](const OSTServiceError& error, bool offline) {
                                                                 EXPECT_EQ(error.statusCode, 401);
                                                                 timeOffline = offline;
                                                             });
    OSTProperty nowhere = hotel();
    nowhere.latitude.reset();
    std::optional<OSTServiceError> priceError;
    OSTUberWebService::shared().fetchPriceEstimatesFromLatitude(
        "1", "2", nowhere, nullptr, [&](const OSTServiceError& error, bool) { priceError = error; });
    runUntil([&] { return timeOffline.has_value() && priceError.has_value(); });

    // The server did answer, so a 401 must not be reported as being offline.
    EXPECT_FALSE(*timeOffline);
    EXPECT_TRUE(logContainsFragment("Error: Could not make call or received error from call."));
    EXPECT_EQ(priceError->code, OSTServiceError::missingRequestValue);
    // The error alone doesn't show that nothing was sent. Letting outstanding work finish first
    // means a late price request would be caught by the next check.
    settle();
    EXPECT_TRUE(server().requestsTo("GET", "/v1/estimates/price").empty());
}

TEST_F(UberWebServiceTest, TheRideHostIsItsOwnSetting) {
    // The same loopback server under another name: the Host header tells which setting was used.
    OSTServiceSettings::shared().rideEstimateHost = "http://localhost:" + std::to_string(server().port());
    server().on("GET", "/v1/estimates/time", Response{200, R"({"times":[]})"});
    std::optional<std::optional<std::vector<OSTUberEstimate>>> result;
    OSTUberWebService::shared().fetchTimeEstimatesToLatitude(
        "1", "2", [&](auto estimates) { result = estimates; }, nullptr);
    runUntil([&] { return result.has_value(); });
    // Looks at the first request of any kind, so a call sent ahead to the other address would fail
    // here too.
    EXPECT_EQ(server().requests().at(0).header("Host"), "localhost:" + std::to_string(server().port()));
    ASSERT_TRUE(result->has_value());
    // An empty `times` list is a proper answer and maps to an empty list, in contrast to one that
    // can't be mapped, which gives none.
    EXPECT_TRUE((*result)->empty());
}

}  // namespace
}  // namespace ost::test
