/*
 * Shows the hotel location screen on a navigation stack and checks its two modes, with and without
 * directions. The screen takes its hotel from the shared app state, so a test varies the hotel by
 * setting the current property. Results are read from the golden text, from the map in the
 * snapshot, and from the addresses the opener was asked to open.
 */
#include <gtest/gtest.h>

#include "app/stay/StayTestSupport.h"
#include "hotel/OSTHotelLocationViewController.h"
#include "ui/NavigationController.h"

namespace ost::test {
namespace {

// Where the transportation page sits when it opens the directions.
class TransportationHostScreen : public ViewController {
  public:
    TransportationHostScreen() { setTitle("Transportation"); }
};

class HotelLocationScreenTest : public StayScreenTest {
  protected:
    // Makes the stay current and pushes the screen onto a stack under the host screen.
    void showHotelLocation(bool displaysDirections, std::optional<OSTProperty> hotel = std::nullopt) {
        OSTReservation stay = storedStay(Stay::inHouse);
        OSTAppStateManager::shared().setCurrentReservation(stay);
        // A hotel passed in takes the place of the stored one, which lets a test spoil single
        // fields.
        OSTAppStateManager::shared().setCurrentProperty(hotel ? *hotel : storedHotel(stay));
        auto stack = std::make_unique<NavigationController>(std::make_unique<TransportationHostScreen>());
        // Taken before the stack is moved into the window. The move hands over the pointer, not
        // the object, so the reference stays good for the push.
        NavigationController& navigation = *stack;
        window().setRootViewController(std::move(stack));
        drainQueues();
        navigation.pushViewController(std::make_unique<OSTHotelLocationViewController>(displaysDirections),
                                      true);
        drainQueues();
    }

    // A missing map gives an empty one, so a test fails on its count of pins instead of following
    // a null pointer.
    Map map() {
        UiState state = snapshot();
        const auto* element = findElement(state.screen->body, "mapView");
        return element != nullptr && element->as<Map>() != nullptr ? *element->as<Map>() : Map{};
    }
};

TEST_F(HotelLocationScreenTest, DirectionsModeShowsTheCardAndTwoRouteRows) {
    showHotelLocation(true);
    expectMatchesStayGolden("hotel_location_directions.txt");
}

TEST_F(HotelLocationScreenTest, LocationModeShowsTheCardAlone) {
    showHotelLocation(false);
    expectMatchesStayGolden("hotel_location.txt");
}

TEST_F(HotelLocationScreenTest, TheMapPinsTheHotelAndSitsItAboveTheMiddle) {
    for (bool directions : {true, false}) {
        SCOPED_TRACE(directions);
        showHotelLocation(directions);
        Map shown = map();
        ASSERT_EQ(shown.pins.size(), 1U);
        // The coordinates pass through single precision, so the expected value is the float
        // widened to double. A plain 43.6591 would differ by more than this comparison allows.
        EXPECT_DOUBLE_EQ(shown.pins[0].coordinate.latitude, static_cast<double>(43.6591F));
        EXPECT_DOUBLE_EQ(shown.pins[0].coordinate.longitude, static_cast<double>(-70.2568F));
        EXPECT_DOUBLE_EQ(shown.latitudeDelta, 0.5);
        EXPECT_DOUBLE_EQ(shown.longitudeDelta, 0.5);
        // The centre moves south by a share of the 0.5 degree span, which lifts the pin above the
        // middle. With directions that is 0.2 * 0.5 = 0.1 degrees, without them 0.1 * 0.5 = 0.05.
        double southward = directions ? 0.2 * 0.5 : 0.1 * 0.5;
        EXPECT_DOUBLE_EQ(shown.centre.latitude, static_cast<double>(43.6591F) - southward);
        EXPECT_DOUBLE_EQ(shown.centre.longitude, static_cast<double>(-70.2568F));
    }
}

TEST_F(HotelLocationScreenTest, CoordinatesThatAreNoNumbersPutTheHotelAtZero) {
    OSTProperty hotel = storedHotel(storedStay(Stay::inHouse));
    // One coordinate is not a number and the other is absent; both must end as 0. The centre is
    // still shifted, to 0 - 0.1 * 0.5 = -0.05.
    hotel.latitude = "north";
    hotel.longitude = std::nullopt;
    showHotelLocation(false, hotel);
    Map shown = map();
    ASSERT_EQ(shown.pins.size(), 1U);
    EXPECT_EQ(shown.pins[0].coordinate.latitude, 0);
    EXPECT_EQ(shown.pins[0].coordinate.longitude, 0);
    EXPECT_DOUBLE_EQ(shown.centre.latitude, -0.05);
}

TEST_F(HotelLocationScreenTest, TheRouteRowsHandTheRouteToTheMapsApplication) {
    showHotelLocation(true);
    // Spaces become "+" while the commas stay as they are.
    const std::string hotel = "18+Lantern+Quay,+Port+Ellis,+ME,+04101";
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 2})), UiEventResult::handled);
    // Row 0 is the card. Choosing it is handled but opens nothing, so the list below holds two
    // addresses for three selections.
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::handled);
    EXPECT_EQ(opener().asked, (std::vector<std::string>{
                                  "https://maps.google.com/?saddr=Current+Location&daddr=" + hotel,
                                  "https://maps.google.com/?saddr=" + hotel + "&daddr=Current+Location",
                              }));
}

TEST_F(HotelLocationScreenTest, ARouteReadsTheHotelWhenTheRowIsChosenAndKeepsItOneValue) {
    showHotelLocation(true);
    // The property changes after the screen is up, so a route built in advance would still carry
    // the old address.
    OSTProperty moved = *OSTAppStateManager::shared().currentProperty();
    // The "&" must arrive as %26, or it would end daddr and begin another parameter. The missing
    // zip leaves just its separator, hence the "+" at the end.
    moved.address = "2 Dock & Rope Walk";
    moved.zip = std::nullopt;
    OSTAppStateManager::shared().setCurrentProperty(moved);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    EXPECT_EQ(
        opener().asked,
        std::vector<std::string>{
            "https://maps.google.com/?saddr=Current+Location&daddr=2+Dock+%26+Rope+Walk,+Port+Ellis,+ME,+"});
}

TEST_F(HotelLocationScreenTest, NoRouteIsHandedOverWhereTheMapsApplicationCannotOpenIt) {
    showHotelLocation(true);
    opener().canOpen = false;
    // The selection still counts as handled; only the hand-over is dropped.
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    EXPECT_TRUE(opener().asked.empty());
}

TEST_F(HotelLocationScreenTest, TheCardsLinksWorkFromThisScreen) {
    showHotelLocation(false);
    // The card is row 0, and its buttons go through the same opener as the route rows.
    ASSERT_EQ(dispatch(UiEvent::tap("phoneButton", IndexPath{0, 0})), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::tap("mapAndDirectionsButton", IndexPath{0, 0})), UiEventResult::handled);
    EXPECT_EQ(opener().asked, (std::vector<std::string>{"telprompt://+2075550186",
                                                        "https://maps.google.com/?sll=43.6591,-70.2568"}));
}

TEST_F(HotelLocationScreenTest, TheBackButtonPopsWithoutText) {
    showHotelLocation(true);
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    // The pop has to finish before the host screen can be read as the top of the stack.
    drainQueues();
    EXPECT_EQ(snapshot().screen->screen, "TransportationHostScreen");
}

}  // namespace
}  // namespace ost::test
