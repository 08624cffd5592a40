/*
 * Walks a guest from My Stay to the transportation pages and checks how links, the ride button and
 * location requests behave on running screens. Opening the page starts a location request if the
 * ride feature and the permission allow it; a fix then leads to a call to the ride service, and
 * the nearest time becomes the button's title. Tests set up hotel and server before opening the
 * page, and drain queues or wait for calls before they read the state.
 */
#include <gtest/gtest.h>

#include "app/stay/StayTestSupport.h"
#include "guestservices/OSTTransportationViewController.h"
#include "guestservices/OSTUberTableViewController.h"
#include "proximity/OSTBeaconManager.h"
#include "service/OSTServiceSettings.h"
#include "stay/OSTMyStayViewController.h"
#include "ui/NavigationController.h"

namespace ost::test {
namespace {

// The nearest car, 89 seconds away, is last, so a button that took the first record would read "IN
// 7 MINS" and not "IN 1 MIN".
constexpr const char* kTimes = R"({"times": [
    {"product_id": "A", "display_name": "Hop", "estimate": 420},
    {"product_id": "B", "display_name": "Hop XL", "estimate": 180},
    {"product_id": "D", "display_name": "Hop Pet", "estimate": 89}]})";
// The order differs from that of the times, C has no time and D has no price, so the two answers
// can be joined by product id but not by position.
constexpr const char* kPrices = R"({"prices": [
    {"product_id": "B", "display_name": "Hop XL", "estimate": "$14-18"},
    {"product_id": "C", "display_name": "Hop Assist", "estimate": "$9-12"},
    {"product_id": "A", "display_name": "Hop", "estimate": "$8-10"}]})";

// The guest in house at the Quayside (transportation and rides on) opens the transportation pages
// from My Stay; the ride estimates come from a scripted ride service.
class TransportationScreensTest : public StayScreenTest {
  protected:
    void SetUp() override {
        stay_ = storedStay(Stay::inHouse);
        hotel_ = storedHotel(stay_);
        OSTServiceSettings::shared().rideClientId = "client_ABC123";
        OSTServiceSettings::shared().rideServerToken = "ride-token";
        OSTServiceSettings::shared().rideSignUpRoot = "https://rides.example";
    }

    // Changes to hotel_, such as turning rides off, have to be made before this call, which hands
    // it to the app state and to My Stay. A failed ASSERT in here leaves this helper but not the
    // test that called it.
    void openTransportation() {
        OSTAppStateManager::shared().setCurrentReservation(stay_);
        OSTAppStateManager::shared().setCurrentProperty(hotel_);
        show(std::make_unique<OSTMyStayViewController>(stay_, hotel_, false));
        ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 2})), UiEventResult::handled);
        drainQueues();
        ASSERT_EQ(top().screen, "OSTTransportationViewController");
    }

    // The status of the price answer can be set by itself, so a test can let the times succeed and
    // the prices fail.
    void scriptRides(const char* times = kTimes, int priceStatus = 200) {
        TestHttpServer& server = useScriptedServer();
        server.on("GET", "/v1/estimates/time", TestHttpServer::Response{200, times});
        server.on("GET", "/v1/estimates/price", TestHttpServer::Response{priceStatus, kPrices});
    }

    // Presented content is searched from the last back to the first, passing over what is not a
    // screen. If none is found, the base screen is returned, or an empty ScreenState without one.
    // The result is a value of its own, and pointers from findElement into it last no longer than
    // it does.
    ScreenState top() {
        UiState state = snapshot();
        for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
            if (const auto* screen = std::get_if<ScreenState>(&it->content)) {
                return *screen;
            }
        }
        return state.screen.value_or(ScreenState{});
    }

    std::string title() {
        ScreenState screen = top();
        return screen.navigationBar ? screen.navigationBar->title : "<no bar>";
    }

    // No value means that the page has no such button. The title is returned as a string because
    // the button itself lives in the local screen.
    std::optional<std::string> rideButtonTitle() {
        ScreenState screen = top();
        const UiElement* button = findElement(screen.body, "uberButton");
        return button != nullptr ? std::optional(button->as<Button>()->title) : std::nullopt;
    }

    // The visible state as text, with the resources folder written as <resources>.
    std::string pageScreenText() {
        std::string text = screenText();
        std::string resources = context().resourcesDirectory().string();
        // The folder's path differs between machines, so it is replaced before the text is
        // compared with a stored one.
        for (auto at = text.find(resources); at != std::string::npos; at = text.find(resources, at)) {
            text.replace(at, resources.size(), "<resources>");
        }
        return text;
    }

    // declined means that the web view does not load the link itself, whatever else was done with
    // it; handled means that it loads in place. Draining the queues lets a pushed screen arrive
    // before the caller looks.
    UiEventResult followLink(const std::string& address) {
        UiEventResult result = dispatch(UiEvent::followLink("webView", address));
        drainQueues();
        return result;
    }

    OSTReservation stay_;
    OSTProperty hotel_;
};

TEST_F(TransportationScreensTest, TheFirstPageHasTheRideHeaderAndThePagesTitle) {
    openTransportation();
    expectMatchesGoldenText(pageScreenText(), "app/guestservices/transportation_first_page.txt");
    EXPECT_EQ(title(), "Transportation");
    EXPECT_EQ(rideButtonTitle(), "RIDE NOW");
    const ScreenState screen = top();  // the element below lives in it
    const UiElement* page = findElement(screen.body, "webView");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->as<RichText>()->html.find("filename:taxi"), std::string::npos);
}

TEST_F(TransportationScreensTest, WithoutTheRideFeatureTheHeaderHasNoButtonAndNoPositionIsAsked) {
    hotel_.isUberEnabled = false;
    openTransportation();
    EXPECT_EQ(rideButtonTitle(), std::nullopt);
    EXPECT_NE(findElement(top().body, "headerView"), nullptr);
    EXPECT_FALSE(locationServices().isUpdatingLocation());
}

TEST_F(TransportationScreensTest, ASubPageOpensOnANewScreenWithoutHeader) {
    openTransportation();
    EXPECT_EQ(followLink("filename:taxi"), UiEventResult::declined);
    ScreenState screen = top();
    EXPECT_EQ(screen.stack, (std::vector<std::string>{"OSTTransportationViewController",
                                                      "OSTTransportationViewController"}));
    EXPECT_EQ(title(), "Taxi");
    EXPECT_EQ(findElement(screen.body, "headerView"), nullptr);
    expectMatchesGoldenText(pageScreenText(), "app/guestservices/transportation_taxi_page.txt");

    // Its back button pops back to the first page.
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(title(), "Transportation");
}

TEST_F(TransportationScreensTest, LinksOutsideThePageFolderOpenNothing) {
    openTransportation();
    for (const char* address : {"filename:../sql/create", "filename:", "filename:missing", "filename:a/b",
                                "filename:..\\css\\base"}) {
        // The bare "filename:" gives an empty page name. A link that names no page is declined
        // too, so the web view does not try it either, and a stack of 1 shows that no screen was
        // pushed.
        EXPECT_EQ(followLink(address), UiEventResult::declined) << address;
        EXPECT_EQ(top().stack.size(), 1U) << address;
    }
    EXPECT_TRUE(log().contains("the link names no transportation page: \"../sql/create\""));
}

TEST_F(TransportationScreensTest, TelephoneAndWebLinksGoToTheOperatingSystem) {
    openTransportation();
    EXPECT_EQ(followLink("telprompt:+18005550142"), UiEventResult::declined);
    EXPECT_EQ(followLink("https://transit.ostrel.example/passes"), UiEventResult::declined);
    EXPECT_EQ(opener().asked,
              (std::vector<std::string>{"telprompt:+18005550142", "https://transit.ostrel.example/passes"}));
    // When the operating system cannot open an address, it is not asked to, so the count stays at
    // 2. The link is declined all the same, and the page remains.
    opener().canOpen = false;
    EXPECT_EQ(followLink("http://nowhere.example"), UiEventResult::declined);
    EXPECT_EQ(opener().asked.size(), 2U);
    EXPECT_EQ(top().stack.size(), 1U);
    // The page's own file loads in place.
    EXPECT_EQ(followLink("file:///x/TransportationWebFiles/transportation.html"), UiEventResult::handled);
}

TEST_F(TransportationScreensTest, TheDirectionsLinkOpensTheHotelLocationInDirectionsMode) {
    openTransportation();
    EXPECT_EQ(followLink("maps-and-directions:"), UiEventResult::declined);
    EXPECT_EQ(top().screen, "OSTHotelLocationViewController");
    EXPECT_EQ(title(), "Maps & Directions");
}

TEST_F(TransportationScreensTest, APositionBringsTheNearestCarsTimeAndTheRideList) {
    scriptRides();
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedWhenInUse);
    openTransportation();
    EXPECT_TRUE(locationServices().isUpdatingLocation());
    locationServices().setLocation({43.65, -70.25});
    settle();
    runUntil([&] { return rideButtonTitle() == "IN 1 MIN"; });
    EXPECT_FALSE(locationServices().isUpdatingLocation());
    auto asked = useScriptedServer().requestsTo("GET", "/v1/estimates/time");
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].param("start_latitude"), "43.65000000");
    EXPECT_EQ(asked[0].param("start_longitude"), "-70.25000000");
    EXPECT_EQ(asked[0].header("Authorization"), "Token ride-token");

    // With a position the button opens the ride list; without one it hands over to the ride
    // application directly, as a later test shows.
    ASSERT_EQ(dispatch(UiEvent::tap("uberButton")), UiEventResult::handled);
    finishServiceCalls();
    EXPECT_EQ(top().screen, "OSTUberViewController");
    EXPECT_EQ(title(), "UBER");
    expectMatchesGoldenText(screenText(), "app/guestservices/ride_list.txt");

    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    ASSERT_FALSE(opener().asked.empty());
    EXPECT_EQ(opener().asked.back(),
              "uber://?client_id=client_ABC123&product_id=B&action=setPickup&pickup=my_location"
              "&dropoff%5Blatitude%5D=43.6591&dropoff%5Blongitude%5D=-70.2568"
              "&dropoff%5Bnickname%5D=Ostrel%20Quayside");
}

TEST_F(TransportationScreensTest, WhenPricesFailTheRideListStaysEmpty) {
    scriptRides(kTimes, 500);
    openTransportation();
    locationServices().setLocation({43.65, -70.25});
    // The button needs the times alone, so the failed prices do not hold back its title.
    runUntil([&] { return rideButtonTitle() == "IN 1 MIN"; });
    ASSERT_EQ(dispatch(UiEvent::tap("uberButton")), UiEventResult::handled);
    finishServiceCalls();
    EXPECT_FALSE(snapshot().progressHUD);
    const ScreenState screen = top();  // the element below lives in it
    const UiElement* table = findElement(screen.body, "tableView");
    ASSERT_NE(table, nullptr);
    // The table keeps one section even without rides, with neither rows nor header.
    ASSERT_EQ(table->as<Table>()->sections.size(), 1U);
    EXPECT_TRUE(table->as<Table>()->sections[0].rows.empty());
    EXPECT_FALSE(table->as<Table>()->sections[0].header.has_value());
}

TEST_F(TransportationScreensTest, WithoutAPositionTheButtonHandsOverWithoutProductOrPosition) {
    openTransportation();
    opener().canOpen = false;  // no ride application, and no browser either: nothing happens
    ASSERT_EQ(dispatch(UiEvent::tap("uberButton")), UiEventResult::handled);
    EXPECT_TRUE(opener().asked.empty());
    opener().canOpen = true;
    ASSERT_EQ(dispatch(UiEvent::tap("uberButton")), UiEventResult::handled);
    // No position has arrived, so there is no ride to choose from, and the address leaves out
    // product_id. The pickup is still my_location, which the ride application works out for
    // itself.
    EXPECT_EQ(opener().asked,
              std::vector<std::string>{"uber://?client_id=client_ABC123&action=setPickup&pickup=my_location"
                                       "&dropoff%5Blatitude%5D=43.6591&dropoff%5Blongitude%5D=-70.2568"
                                       "&dropoff%5Bnickname%5D=Ostrel%20Quayside"});
    EXPECT_EQ(top().screen, "OSTTransportationViewController");
}

TEST_F(TransportationScreensTest, LocationOffOrDeniedAsksNoPosition) {
    scriptRides();
    // The flag sets two conditions so that each pass has one obstacle: with false, location
    // services are off although the permission is given; with true, they are on but the permission
    // is denied. The position set afterwards must bring neither a request to the ride service nor
    // a new title.
    for (bool denied : {false, true}) {
        SCOPED_TRACE(denied);
        locationServices().setLocationServicesEnabled(denied);
        locationServices().setAuthorizationStatus(denied ? LocationAuthorizationStatus::denied
                                                         : LocationAuthorizationStatus::authorizedWhenInUse);
        openTransportation();
        locationServices().setLocation({43.65, -70.25});
        settle();
        EXPECT_FALSE(locationServices().isUpdatingLocation());
        EXPECT_EQ(rideButtonTitle(), "RIDE NOW");
        EXPECT_TRUE(useScriptedServer().requestsTo("GET", "/v1/estimates/time").empty());
        ASSERT_EQ(dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
        drainQueues();
    }
}

TEST_F(TransportationScreensTest, BeaconRangingKeepsItsLocationUpdatesAcrossTransportation) {
    scriptRides();
    locationServices().setAuthorizationStatus(LocationAuthorizationStatus::authorizedAlways);
    locationServices().setBluetoothPoweredOn(true);
    OSTBeaconManager::shared().startRangingForBeacons();
    drainQueues();
    ASSERT_TRUE(locationServices().isRangingBeacons());
    ASSERT_TRUE(locationServices().isUpdatingLocation());
    // The screen stops its own request when a fix arrives, or when it is left before one does.
    for (bool fixArrives : {false, true}) {
        SCOPED_TRACE(fixArrives);
        openTransportation();
        if (fixArrives) {
            locationServices().setLocation({43.65, -70.25});
            runUntil([&] { return rideButtonTitle() == "IN 1 MIN"; });
        }
        // After a fix the page has given up its own request, so the updates seen here are the ones
        // kept running for the beacons.
        EXPECT_TRUE(locationServices().isUpdatingLocation());
        ASSERT_EQ(dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
        drainQueues();
        EXPECT_TRUE(locationServices().isUpdatingLocation());
    }
    // Ranging is the last user of the updates. Were a request of the page left over from either
    // visit, they would go on after this.
    OSTBeaconManager::shared().stopRangingForBeacon(OSTBeaconManager::shared().beaconRegion());
    EXPECT_FALSE(locationServices().isUpdatingLocation());
}

TEST_F(TransportationScreensTest, AnUndecidedPermissionIsAskedForOnce) {
    // The answer is set before opening, since the page asks while it opens. Updates that run
    // afterwards show that the permission takes effect on the same visit.
    locationServices().setAuthorizationAnswer(LocationAuthorizationStatus::authorizedWhenInUse);
    openTransportation();
    EXPECT_EQ(locationServices().authorizationRequestCount(), 1);
    EXPECT_TRUE(locationServices().isUpdatingLocation());
}

TEST_F(TransportationScreensTest, LeavingThePageBlanksTheButtonAndComingBackAsksAgain) {
    scriptRides();
    openTransportation();
    locationServices().setLocation({43.65, -70.25});
    runUntil([&] { return rideButtonTitle() == "IN 1 MIN"; });
    followLink("filename:taxi");
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    settle();
    // The wait for a second request comes before the wait for the title, because the title by
    // itself could be the one from the first visit. The test sets no new position in between, so
    // the earlier one serves again.
    runUntil([&] { return useScriptedServer().requestsTo("GET", "/v1/estimates/time").size() == 2; });
    runUntil([&] { return rideButtonTitle() == "IN 1 MIN"; });
}

}  // namespace
}  // namespace ost::test
