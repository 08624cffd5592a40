/*
 * Checks the ride time and price estimates over real HTTP, each test against a service it starts
 * itself. The tests glue query fragments into a path, send it through the harness and read the
 * parsed JSON. They cover who may ask, what an answer holds, how times and prices relate to each
 * other, and which coordinates are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

const std::string token = "sample_ride_server_token_0123456789abcde";
// The fragments carry no ampersand at either end, so the tests put the separators in.
const std::string start = "start_latitude=36.97410000&start_longitude=-122.03080000";
const std::string end = "end_latitude=36.96210000&end_longitude=-122.02310000";

}  // namespace

TEST(RideEstimatesTest, TimesAndPricesNeedTheServerToken) {
    SampleServiceHarness service;
    // The four prefixes are no token at all, an empty one, one with a character too many and one
    // lacking its first character. The last two would get through if the service compared only a
    // part of the token.
    for (const std::string& query :
         {std::string(), std::string("server_token=&"), "server_token=" + token + "x&",
          "server_token=" + token.substr(1) + "&"}) {
        EXPECT_EQ(service.get("/v1/estimates/time?" + query + start).status, 401) << query;
        EXPECT_EQ(service.get("/v1/estimates/price?" + query + start + "&" + end).status, 401) << query;
    }
    // The app's shared client also sends its session as "Authorization"; that is not a token.
    EXPECT_EQ(service.get("/v1/estimates/time?" + start, token).status, 401);
    // The harness sends its second argument unchanged as the Authorization header, so the word
    // before the token is what turns 401 into 200 here.
    EXPECT_EQ(service.get("/v1/estimates/time?" + start, "Token " + token).status, 200);
}

TEST(RideEstimatesTest, TimesListTheProductsWithCarsNearby) {
    SampleServiceHarness service;
    auto answer = service.get("/v1/estimates/time?server_token=" + token + "&" + start);
    ASSERT_EQ(answer.status, 200);
    ASSERT_EQ(answer.body["times"].size(), 4u);
    for (const auto& time : answer.body["times"]) {
        EXPECT_EQ(time.size(), 3u) << time.dump();
        EXPECT_TRUE(time["product_id"].is_string());
        EXPECT_TRUE(time["display_name"].is_string());
        EXPECT_GT(time["estimate"].get<int>(), 0);
    }
    // Asking again must give the same body, so estimates may not vary from call to call while the
    // clock stands still.
    EXPECT_EQ(service.get("/v1/estimates/time?server_token=" + token + "&" + start).body, answer.body);
}

TEST(RideEstimatesTest, NearEveryDemoHotelACarIsAFewMinutesAway) {
    SampleServiceHarness service;
    // A street or two from each hotel of the demo data.
    for (const char* near : {"start_latitude=36.9650&start_longitude=-122.0260",
                             "start_latitude=44.0540&start_longitude=-123.0900",
                             "start_latitude=39.6430&start_longitude=-106.3770",
                             "start_latitude=47.6090&start_longitude=-122.3350"}) {
        auto answer = service.get("/v1/estimates/time?server_token=" + token + "&" + near);
        ASSERT_EQ(answer.status, 200) << near;
        // The starting value lies above the upper bound, so an empty list of times fails the
        // second check below.
        int shortest = 99999;
        for (const auto& time : answer.body["times"]) {
            shortest = std::min(shortest, time["estimate"].get<int>());
        }
        EXPECT_GE(shortest, 60) << near;
        EXPECT_LE(shortest, 10 * 60) << near;
    }
}

TEST(RideEstimatesTest, PricesCoverEveryProductAndGrowWithDistance) {
    SampleServiceHarness service;
    // The first trip is about 1.5 km long and the second about 42 km, both from the same start.
    auto near = service.get("/v1/estimates/price?server_token=" + token + "&" + start + "&" + end);
    auto far = service.get("/v1/estimates/price?server_token=" + token + "&" + start +
                           "&end_latitude=37.33820000&end_longitude=-121.88630000");
    ASSERT_EQ(near.status, 200);
    ASSERT_EQ(far.status, 200);
    ASSERT_EQ(near.body["prices"].size(), 4u);
    std::set<std::string> timed;
    auto times = service.get("/v1/estimates/time?server_token=" + token + "&" + start).body;
    for (const auto& time : times["times"]) {
        timed.insert(time["product_id"].get<std::string>());
    }
    int priceOnly = 0;
    std::set<std::string> priced;
    // The two answers are paired by position, so the growth check holds per product only while
    // both list the products in the same order.
    for (std::size_t i = 0; i < near.body["prices"].size(); ++i) {
        const auto& price = near.body["prices"][i];
        priced.insert(price["product_id"].get<std::string>());
        EXPECT_TRUE(price["estimate"].get<std::string>().starts_with("$")) << price.dump();
        EXPECT_LE(price["low_estimate"].get<int>(), price["high_estimate"].get<int>());
        EXPECT_GT(far.body["prices"][i]["high_estimate"].get<int>(), price["high_estimate"].get<int>());
        priceOnly += timed.count(price["product_id"].get<std::string>()) == 0;
    }
    // With four prices and four times, one product without a time leaves three shared, and so one
    // time without a price.
    EXPECT_EQ(priceOnly, 1);
    // One product has cars nearby but no price.
    int timeOnly = 0;
    for (const auto& id : timed) {
        timeOnly += priced.count(id) == 0;
    }
    EXPECT_EQ(timeOnly, 1);
}

TEST(RideEstimatesTest, MissingOrImpossibleCoordinatesAre400) {
    SampleServiceHarness service;
    // The token is valid here, so a 400 can only come from the coordinates. The value nan matters
    // because number parsers commonly accept it, and comparing it with a limit is always false.
    for (const auto& query :
         {"start_latitude=36.97", "start_latitude=north&start_longitude=-122.03",
          "start_latitude=91&start_longitude=-122.03", "start_latitude=36.9&start_longitude=nan",
          "start_latitude=36.9&start_longitude=-180.5", "start_latitude=&start_longitude=1"}) {
        auto answer = service.get("/v1/estimates/time?server_token=" + token + "&" + query);
        EXPECT_EQ(answer.status, 400) << query;
        EXPECT_TRUE(answer.body["error"].is_string());
    }
    EXPECT_EQ(service.get("/v1/estimates/price?server_token=" + token + "&" + start).status, 400);
}

}  // namespace ost::sample::test
