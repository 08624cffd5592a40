/*
 * Checks the rules behind the transportation pages and the ride button without opening a screen:
 * times turned into text, prices joined to times, links sorted into kinds, and addresses built for
 * the ride hand-over. The link rules and the page lookup meet in the page name: the first cut it
 * out of an address, the second decides whether it names a file in the folder. The hand-over reads
 * the shared service settings, so its fixture fills them first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "guestservices/OSTTransportationLinkRules.h"
#include "guestservices/OSTUberEstimateText.h"
#include "guestservices/OSTUberHandOff.h"
#include "guestservices/OSTUberPriceMerge.h"
#include "service/OSTServiceSettings.h"
#include "support/TemporaryFolder.h"
#include "support/TestContext.h"
#include "ui/OSTAbstractWebViewController.h"

namespace ost::test {
namespace {

OSTUberEstimate estimate(const char* productId, std::optional<int64_t> seconds) {
    OSTUberEstimate record;
    record.productId = productId;
    record.displayName = std::string("Ride ") + productId;
    record.timeEstimate = seconds;
    return record;
}

std::vector<OSTUberEstimate> estimates(std::vector<int64_t> seconds) {
    std::vector<OSTUberEstimate> list;
    for (auto value : seconds) {
        list.push_back(estimate("p", value));
    }
    return list;
}

TEST(UberEstimateTextTest, TheButtonShowsTheNearestCarInRoundedMinutes) {
    struct Case {
        std::vector<int64_t> seconds;
        const char* title;
    };
    // The smallest time decides, wherever it stands in the list, and is then divided by 60 and
    // rounded: 89 gives 1.48 and so 1, 90 gives 1.5 and so 2, 29 gives 0.48 and so 0. The unit is
    // singular for exactly 1, so 0 reads MINS.
    for (const auto& [seconds, title] : std::vector<Case>{
             {{420, 180, 89}, "IN 1 MIN"},  // 1.48 rounds down
             {{150}, "IN 3 MINS"},          // 2.5 rounds away from zero
             {{90, 600}, "IN 2 MINS"},
             {{29}, "IN 0 MINS"},
             {{30}, "IN 1 MIN"},
             {{3600, 3599}, "IN 60 MINS"},
         }) {
        EXPECT_EQ(OSTUberEstimateText::buttonTitleForEstimates(estimates(seconds)), title) << title;
    }
}

TEST(UberEstimateTextTest, WithoutAnyTimeTheButtonKeepsItsTitle) {
    EXPECT_EQ(OSTUberEstimateText::buttonTitleForEstimates({}), std::nullopt);
    EXPECT_EQ(OSTUberEstimateText::buttonTitleForEstimates({estimate("a", std::nullopt)}), std::nullopt);
    // A record without a time does not hide the others'.
    EXPECT_EQ(OSTUberEstimateText::buttonTitleForEstimates({estimate("a", std::nullopt), estimate("b", 240)}),
              "IN 4 MINS");
}

TEST(UberEstimateTextTest, RowsShowTheirOwnTimeInLowerCase) {
    struct Case {
        std::optional<int64_t> seconds;
        const char* text;
    };
    // A missing time gives a row an empty string, where the button gets no value and so keeps its
    // title. A time of 0 is a real time and reads "in 0 mins".
    for (const auto& [seconds, text] : std::vector<Case>{{90, "in 2 mins"},
                                                         {60, "in 1 min"},
                                                         {89, "in 1 min"},
                                                         {150, "in 3 mins"},
                                                         {0, "in 0 mins"},
                                                         {std::nullopt, ""}}) {
        EXPECT_EQ(OSTUberEstimateText::rowTimeText(seconds), text) << text;
    }
}

TEST(UberPriceMergeTest, EachTimeRecordTakesItsProductsFirstPrice) {
    std::vector<OSTUberEstimate> list{estimate("A", 120), estimate("B", 300)};
    auto prices = nlohmann::json::parse(R"([
        {"product_id": "B", "estimate": "$12-15"},
        {"product_id": "C", "estimate": "$30-38"},
        {"product_id": "B", "estimate": "$99-99"}
    ])");
    // The time records lead: the merge neither adds nor reorders them. B gets "$12-15" because its
    // first price wins over the later "$99-99", C has no time record and is dropped, and A has no
    // price and stays without one.
    OSTUberPriceMerge::mergePriceEstimates(list, prices);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].productId, "A");
    EXPECT_EQ(list[0].priceEstimate, std::nullopt);
    EXPECT_EQ(list[1].productId, "B");
    EXPECT_EQ(list[1].priceEstimate, "$12-15");
}

TEST(UberPriceMergeTest, MalformedPriceAnswersLeaveThePricesEmpty) {
    // The answers are wrong at different levels: no array, array items that are not objects, and a
    // product id or an estimate that is a number. An exception from reading a value as the wrong
    // type would fail the test.
    for (const char* answer :
         {R"(null)", R"({"product_id": "A"})", R"([1, "A", null])",
          R"([{"product_id": 7, "estimate": "$1"}])", R"([{"product_id": "A", "estimate": 12}])"}) {
        std::vector<OSTUberEstimate> list{estimate("A", 120)};
        OSTUberPriceMerge::mergePriceEstimates(list, nlohmann::json::parse(answer));
        EXPECT_EQ(list[0].priceEstimate, std::nullopt) << answer;
    }
}

class TransportationLinkRulesTest : public ::testing::Test {
  protected:
    // The pages' folder inside a folder of the test's own, beside a page that is outside it.
    TransportationLinkRulesTest() : folder_(root_ / "pages") {
        std::filesystem::create_directories(folder_ / "nested");
        for (const char* page : {"taxi.html", "nested/inner.html", "transportation.html"}) {
            std::ofstream(folder_ / page) << "<title>x</title>";
        }
        // This page exists, so "../ostrel-outside" is refused because of where it leads and not
        // because the file is missing. The same holds for nested/inner.html.
        std::ofstream(root_ / "ostrel-outside.html") << "<title>outside</title>";
    }

    // root_ has to stay above folder_, since members are initialised in the order of their
    // declaration and folder_ is built from root_.
    TemporaryFolder root_{"ostrel-pages"};
    std::filesystem::path folder_;
};

TEST_F(TransportationLinkRulesTest, LinksAreDecidedInOrderOnTheWholeAddress) {
    using OSTTransportationLinkRules::LinkKind;
    struct Case {
        const char* address;
        LinkKind kind;
        const char* pageName;
    };
    for (const auto& [address, kind, pageName] : std::vector<Case>{
             {"filename:taxi", LinkKind::page, "taxi"},
             {"file:///app/TransportationWebFiles/filename:taxi", LinkKind::page,
              "file:///app/TransportationWebFiles/taxi"},
             {"filename:filename:taxi", LinkKind::page, "taxi"},
             {"filename:https://example.com", LinkKind::page, "https://example.com"},
             {"telprompt:+18005550142", LinkKind::operatingSystem, ""},
             {"http://transit.example/passes", LinkKind::operatingSystem, ""},
             {"https://transit.example/passes", LinkKind::operatingSystem, ""},
             {"about:blank#see-https:somewhere", LinkKind::operatingSystem, ""},
             {"maps-and-directions:https:", LinkKind::operatingSystem, ""},
             {"maps-and-directions:", LinkKind::directions, ""},
             {"x-maps-and-directions:now", LinkKind::directions, ""},
             {"file:///app/TransportationWebFiles/transportation.html", LinkKind::inPlace, ""},
             {"mailto:concierge@ostrel.example", LinkKind::inPlace, ""},
         }) {
        auto decision = OSTTransportationLinkRules::decisionForAddress(address);
        EXPECT_EQ(decision.kind, kind) << address;
        EXPECT_EQ(decision.pageName, pageName) << address;
    }
}

TEST_F(TransportationLinkRulesTest, APageNameOpensOnlyAPageOfTheFolder) {
    EXPECT_EQ(OSTAbstractWebViewController::pageFileInFolder("taxi", folder_), folder_ / "taxi.html");
    // The name is given without its extension: "taxi" finds taxi.html, while "taxi.html" finds
    // nothing. "nested" is a folder, with no nested.html beside it.
    for (const char* name : {"", "nested/inner", "nested\\inner", "../ostrel-outside", "..", "..taxi",
                             "missing", "taxi.html", "/etc/passwd", "nested"}) {
        EXPECT_EQ(OSTAbstractWebViewController::pageFileInFolder(name, folder_), std::nullopt) << name;
    }
}

class UberHandOffTest : public ::testing::Test {
  protected:
    UberHandOffTest() {
        auto& settings = OSTServiceSettings::shared();
        settings.rideClientId = "client_ABC123";
        settings.rideSignUpRoot = "https://rides.example";
        hotel_.name = "Ostrel Quayside";
        hotel_.latitude = "43.6591";
        hotel_.longitude = "-70.2568";
    }

    TestContext context_;
    OSTProperty hotel_;
};

TEST_F(UberHandOffTest, AddressesForTheAppAndTheSignUpPage) {
    struct Case {
        const char* name;
        std::optional<std::string> product;
        std::optional<std::string> latitude;
        std::optional<std::string> longitude;
        bool app;
        const char* address;
    };
    // The two kinds of address treat the position differently. The application is told
    // pickup=my_location, so the coordinates given in the first case do not appear; the sign-up
    // page gets them as pickup_latitude and pickup_longitude. A missing product or position drops
    // the whole parameter, name included.
    for (const auto& c : std::vector<Case>{
             {"app, everything", "prod-1", "43.65000000", "-70.25000000", true,
              "uber://?client_id=client_ABC123&product_id=prod-1&action=setPickup&pickup=my_location"
              "&dropoff%5Blatitude%5D=43.6591&dropoff%5Blongitude%5D=-70.2568"
              "&dropoff%5Bnickname%5D=Ostrel%20Quayside"},
             {"app, no product", std::nullopt, std::nullopt, std::nullopt, true,
              "uber://?client_id=client_ABC123&action=setPickup&pickup=my_location"
              "&dropoff%5Blatitude%5D=43.6591&dropoff%5Blongitude%5D=-70.2568"
              "&dropoff%5Bnickname%5D=Ostrel%20Quayside"},
             {"sign-up, everything", "prod-1", "43.65000000", "-70.25000000", false,
              "https://rides.example/sign-up?client_id=client_ABC123&product_id=prod-1"
              "&pickup_latitude=43.65000000&pickup_longitude=-70.25000000"
              "&dropoff_latitude=43.6591&dropoff_longitude=-70.2568&dropoff_nickname=Ostrel%20Quayside"},
             {"sign-up, no product or position", std::nullopt, std::nullopt, std::nullopt, false,
              "https://rides.example/sign-up?client_id=client_ABC123"
              "&dropoff_latitude=43.6591&dropoff_longitude=-70.2568&dropoff_nickname=Ostrel%20Quayside"},
         }) {
        std::string address =
            OSTUberHandOff::addressForProperty(hotel_, c.product, c.latitude, c.longitude, c.app);
        EXPECT_EQ(address, c.address) << c.name;
        EXPECT_EQ(address.find("(null)"), std::string::npos) << c.name;
    }
}

TEST_F(UberHandOffTest, AHotelNameCannotChangeTheAddress) {
    // Unescaped, & would begin a new parameter and # would begin the fragment. The last letter is
    // two bytes in UTF-8 and becomes %C3%A9, and a space becomes %20. The product id is escaped as
    // well: p&q gives p%26q.
    hotel_.name = "Inn & Spa #2 =Ocean= Caf\xC3\xA9";
    std::string address =
        OSTUberHandOff::addressForProperty(hotel_, "p&q", std::nullopt, std::nullopt, false);
    EXPECT_EQ(address,
              "https://rides.example/sign-up?client_id=client_ABC123&product_id=p%26q"
              "&dropoff_latitude=43.6591&dropoff_longitude=-70.2568"
              "&dropoff_nickname=Inn%20%26%20Spa%20%232%20%3DOcean%3D%20Caf%C3%A9");
}

TEST_F(UberHandOffTest, WithoutAClientIdentifierThatParameterIsLeftOut) {
    OSTServiceSettings::shared().rideClientId.clear();
    // rfind limited to position 0 tests how the address begins. With the client identifier left
    // out, the product follows the ? directly, with no & between them.
    EXPECT_EQ(OSTUberHandOff::addressForProperty(hotel_, "p", std::nullopt, std::nullopt, false)
                  .rfind("https://rides.example/sign-up?product_id=p&", 0),
              0U);
}

}  // namespace
}  // namespace ost::test
