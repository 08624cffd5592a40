/*
 * Checks the tile grid of the My Stay screen: which tiles are enabled, what a dimmed tile says
 * when tapped, and which addresses the working tiles hand to the system. A test loads a stored
 * reservation and its hotel, changes them while they are still plain values, and only then shows
 * the screen. From there it acts through dispatched events and reads back a snapshot, the alert on
 * top or the addresses kept in opener().asked. A tile's key is its position in the grid, and taps
 * and expected lists both count by it, so reordering the tiles touches nearly every table here.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/stay/StayTestSupport.h"
#include "stay/OSTMyStayOptionsViewController.h"
#include "stay/OSTMyStayViewController.h"

namespace ost::test {
namespace {

// The lists written out by tile key must have exactly this many entries, because the message test
// indexes its list up to this count.
constexpr int kTileCount = OSTMyStayOptionsViewController::kNumberOfCells;
constexpr const char* kNotAvailable = "This feature is not available for this property";
constexpr const char* kAfterCheckIn = "This feature will become available after checking in";

class MyStayOptionsTest : public StayScreenTest {
  protected:
    // The last argument keeps the check-in prompt closed, so that no check-in screen covers the
    // grid when the guest is due in.
    void showMyStay(const OSTReservation& reservation, const OSTProperty& hotel) {
        show(std::make_unique<OSTMyStayViewController>(reservation, hotel, false));
    }

    // Returns a copy, because the grid found here lives inside the local snapshot. With no screen,
    // or no grid under that id, the list is empty, so a comparison fails instead of reading
    // through a null pointer.
    std::vector<Tile> tiles() {
        UiState state = snapshot();
        const auto* grid = state.screen ? findElement(state.screen->body, "collectionView") : nullptr;
        return grid != nullptr && grid->as<Grid>() != nullptr ? grid->as<Grid>()->tiles : std::vector<Tile>{};
    }

    // Keeps the grid's order, so index 6 here is the tile with key 6.
    std::vector<bool> enabledStates() {
        std::vector<bool> states;
        for (const auto& tile : tiles()) {
            states.push_back(tile.enabled);
        }
        return states;
    }

    // The tile key goes in as the second number of the row's position; the first stays 0 for every
    // tile.
    UiEventResult tapTile(int key) { return dispatch(UiEvent::selectRow("collectionView", {0, key})); }

    // Gives an empty list when no alert is up, so comparing it with a list of buttons also fails
    // if the alert never came.
    std::vector<std::string> alertActionTitles() {
        std::vector<std::string> titles;
        if (auto alert = alertOnTop()) {
            for (const auto& action : alert->actions) {
                titles.push_back(action.title);
            }
        }
        return titles;
    }
};

// Text and image are compared as pairs in grid order, so a picture on the wrong tile fails just as
// a moved tile does.
TEST_F(MyStayOptionsTest, TheGridShowsTheEightServicesInKeyOrder) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& tile : tiles()) {
        shown.emplace_back(tile.text, tile.imageName);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"Request an Item", "RequestItem"},
                         {"Order a Meal", "OrderMeal"},
                         {"Transportation", "Transportation"},
                         {"Valet Service", "ValetService"},
                         {"Hotel Information", "HotelInformation"},
                         {"Contact Hotel", "ContactHotel"},
                         {"Room Charges", "RoomCharges"},
                         {"Luggage Assistance", "LuggageAssistance"},
                     }));
}

struct EnabledCase {
    const char* name;
    std::function<void(OSTProperty&)> switches;  // applied to a hotel with every switch off
    // Replaces the stored reservation's own flag before the screen is built.
    bool checkedIn;
    std::vector<bool> expected;  // by tile key
};

// GoogleTest finds this overload through the type's namespace and prints the name when a case
// fails; without it the report would show the raw bytes of the struct.
void PrintTo(const EnabledCase& c, std::ostream* os) {
    *os << c.name;
}

class MyStayOptionsEnabledTest : public MyStayOptionsTest,
                                 public ::testing::WithParamInterface<EnabledCase> {};

// Each case starts from a hotel with everything off, so a tile that lights up can only owe it to
// the switch or the check-in that the case sets. Both changes must come before showMyStay, which
// is given the finished values.
TEST_P(MyStayOptionsEnabledTest, FollowsTheHotelsSwitchesAndTheCheckIn) {
    const auto& param = GetParam();
    OSTReservation stay = storedStay(Stay::dueIn, "hotel_all_off.json");
    OSTProperty hotel = storedHotel(stay);
    param.switches(hotel);
    stay.isCheckedIn = param.checkedIn;
    showMyStay(stay, hotel);
    EXPECT_EQ(enabledStates(), param.expected);
}

// Keys 0 to 5 each follow one switch and need no check-in. Key 6, room charges, has no switch here
// and follows the check-in alone, so it is on even with all switches off. Key 7, luggage
// assistance, needs both: its switch without a check-in gives all zeros, and with one gives 1 at
// keys 6 and 7. The ride-hailing switch does not light the transportation tile by itself.
INSTANTIATE_TEST_SUITE_P(
    BySwitches, MyStayOptionsEnabledTest,
    ::testing::Values(EnabledCase{"allOffNotCheckedIn", [](OSTProperty&) {}, false, {0, 0, 0, 0, 0, 0, 0, 0}},
                      EnabledCase{"allOffCheckedIn", [](OSTProperty&) {}, true, {0, 0, 0, 0, 0, 0, 1, 0}},
                      EnabledCase{"requestAnItem",
                                  [](OSTProperty& p) { p.isRequestAnItemEnabled = true; },
                                  false,
                                  {1, 0, 0, 0, 0, 0, 0, 0}},
                      EnabledCase{"orderMeal",
                                  [](OSTProperty& p) { p.isOrderMealEnabled = true; },
                                  false,
                                  {0, 1, 0, 0, 0, 0, 0, 0}},
                      EnabledCase{"transportation",
                                  [](OSTProperty& p) { p.isTransportationEnabled = true; },
                                  false,
                                  {0, 0, 1, 0, 0, 0, 0, 0}},
                      EnabledCase{"valet",
                                  [](OSTProperty& p) { p.isValetServiceEnabled = true; },
                                  false,
                                  {0, 0, 0, 1, 0, 0, 0, 0}},
                      EnabledCase{"hotelInformation",
                                  [](OSTProperty& p) { p.isHotelInformationEnabled = true; },
                                  false,
                                  {0, 0, 0, 0, 1, 0, 0, 0}},
                      EnabledCase{"contactHotel",
                                  [](OSTProperty& p) { p.isContactHotelEnabled = true; },
                                  false,
                                  {0, 0, 0, 0, 0, 1, 0, 0}},
                      EnabledCase{"luggageNotCheckedIn",
                                  [](OSTProperty& p) { p.isLuggageAssistanceEnabled = true; },
                                  false,
                                  {0, 0, 0, 0, 0, 0, 0, 0}},
                      EnabledCase{"luggageCheckedIn",
                                  [](OSTProperty& p) { p.isLuggageAssistanceEnabled = true; },
                                  true,
                                  {0, 0, 0, 0, 0, 0, 1, 1}},
                      EnabledCase{"rideHailingAloneOpensNothing",
                                  [](OSTProperty& p) { p.isUberEnabled = true; },
                                  false,
                                  {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The expected list has kTileCount entries, so the tiles must still be there and dimmed; an empty
// grid would fail.
TEST_F(MyStayOptionsTest, WithoutAHotelEveryTileIsDimmed) {
    OSTReservation stay = storedStay(Stay::dueIn);
    show(std::make_unique<OSTMyStayViewController>(stay, std::nullopt, false));
    EXPECT_EQ(enabledStates(), std::vector<bool>(kTileCount, false));
}

struct DisabledMessageCase {
    const char* name;
    // The only switch that differs between the cases; the others stay off, and the guest is never
    // checked in, so no tile works in either case.
    bool hotelOffersLuggage;
    std::vector<std::string> expected;  // by tile key
};

void PrintTo(const DisabledMessageCase& c, std::ostream* os) {
    *os << c.name;
}

class MyStayOptionsDisabledMessageTest : public MyStayOptionsTest,
                                         public ::testing::WithParamInterface<DisabledMessageCase> {};

// Taps every tile in turn and expects one alert for each, with the reason that applies to that
// tile. When both reasons hold, the hotel's comes first: luggage that is not offered is "not
// available", and only offered luggage asks the guest to check in.
TEST_P(MyStayOptionsDisabledMessageTest, ExplainsWhyATileDoesNotWork) {
    OSTReservation stay = storedStay(Stay::dueIn, "hotel_all_off.json");
    OSTProperty hotel = storedHotel(stay);
    hotel.isLuggageAssistanceEnabled = GetParam().hotelOffersLuggage;
    showMyStay(stay, hotel);

    for (int key = 0; key < kTileCount; ++key) {
        SCOPED_TRACE(key);
        ASSERT_EQ(tapTile(key), UiEventResult::handled);
        auto alert = alertOnTop();
        // Stops the test before the checks below read through an empty result.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Not available");
        EXPECT_EQ(alert->message, GetParam().expected[static_cast<std::size_t>(key)]);
        EXPECT_EQ(alert->style, AlertControllerStyle::alert);
        ASSERT_EQ(alertActionTitles(), std::vector<std::string>{"OK"});
        // The alert has to be closed before the next turn, or the next tap would meet it instead
        // of the grid.
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        // Proves that the alert read in the next turn is a new one, which matters because
        // neighbouring tiles often share the same message.
        EXPECT_FALSE(alertOnTop());
    }
    // Checked once after the loop, so it covers all the taps: a dimmed tile explains itself and
    // hands nothing over.
    EXPECT_TRUE(opener().asked.empty());
}

// The two lists differ only at key 7. Key 6 gives the check-in message in both, since no hotel
// switch governs room charges.
INSTANTIATE_TEST_SUITE_P(
    ByHotel, MyStayOptionsDisabledMessageTest,
    ::testing::Values(DisabledMessageCase{"luggageNotOffered",
                                          false,
                                          {kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable,
                                           kNotAvailable, kNotAvailable, kAfterCheckIn, kNotAvailable}},
                      DisabledMessageCase{"luggageOffered",
                                          true,
                                          {kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable,
                                           kNotAvailable, kNotAvailable, kAfterCheckIn, kAfterCheckIn}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MyStayOptionsTest, TheContactSheetOffersEveryChannelTheHotelHas) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kContactHotelCell), UiEventResult::handled);

    auto sheet = alertOnTop();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, "Contact Hotel");
    EXPECT_EQ(sheet->message, "");
    EXPECT_EQ(sheet->style, AlertControllerStyle::actionSheet);
    // Must be an ASSERT, because the checks below index the actions up to 3 and rely on there
    // being four.
    ASSERT_EQ(alertActionTitles(), (std::vector<std::string>{"Call", "Message", "Email", "Cancel"}));
    EXPECT_EQ(sheet->actions[0].style, AlertActionStyle::defaultStyle);
    EXPECT_EQ(sheet->actions[3].style, AlertActionStyle::cancel);
}

// A channel without an address is left out of the sheet instead of being shown dimmed, while
// Cancel stays.
TEST_F(MyStayOptionsTest, WithoutTextOrEmailTheSheetOffersOnlyCall) {
    OSTReservation stay = storedStay(Stay::inHouse, "hotel_all_off.json");
    OSTProperty hotel = storedHotel(stay);  // no text number; an empty e-mail address
    // The stored hotel has this switch off, and the tile would then answer with the "Not
    // available" alert instead of the sheet.
    hotel.isContactHotelEnabled = true;
    showMyStay(stay, hotel);
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kContactHotelCell), UiEventResult::handled);
    EXPECT_EQ(alertActionTitles(), (std::vector<std::string>{"Call", "Cancel"}));
}

struct HandOffCase {
    const char* name;
    const char* action;
    // Left empty when the choice must hand nothing over, as with Cancel.
    const char* address;
};

void PrintTo(const HandOffCase& c, std::ostream* os) {
    *os << c.name;
}

class MyStayContactHandOffTest : public MyStayOptionsTest,
                                 public ::testing::WithParamInterface<HandOffCase> {};

// Follows one channel from the tile through the sheet to the address handed over. The sheet must
// also be gone afterwards, whichever button was chosen.
TEST_P(MyStayContactHandOffTest, HandsTheChannelToTheOperatingSystem) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kContactHotelCell), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction(GetParam().action)), UiEventResult::handled);
    drainQueues();
    EXPECT_FALSE(alertOnTop());
    std::vector<std::string> expected;
    // An empty address becomes an empty list, not a list with one empty string, so Cancel passes
    // only if nothing was asked. For the others the list has one entry, so handing the same
    // address over twice would fail.
    if (*GetParam().address != '\0') {
        expected.emplace_back(GetParam().address);
    }
    EXPECT_EQ(opener().asked, expected);
}

// The addresses are written out in full so that the scheme is checked along with the number or
// mailbox.
INSTANTIATE_TEST_SUITE_P(ByChannel, MyStayContactHandOffTest,
                         ::testing::Values(HandOffCase{"call", "Call", "telprompt://+2075550186"},
                                           HandOffCase{"message", "Message", "sms:+12075550187"},
                                           HandOffCase{"email", "Email",
                                                       "mailto:front.desk@quayside.ostrel.example"},
                                           HandOffCase{"cancel", "Cancel", ""}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Calls and the hotel's page are asked for only when the device can open them; the meal site, text
// messages and e-mail are handed over without asking.
TEST_F(MyStayOptionsTest, OnADeviceThatCanOpenNothingOnlyTheUncheckedHandOffsAreTried) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    // Stays off for all five taps below.
    opener().canOpen = false;
    for (const char* action : {"Call", "Message", "Email"}) {
        ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kContactHotelCell), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction(action)), UiEventResult::handled);
        drainQueues();
    }
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kHotelInformationCell), UiEventResult::handled);
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kOrderMealCell), UiEventResult::handled);

    // Five taps leave three entries, in the order of the taps. Call and the hotel's page are
    // missing because they were dropped before anything was handed over.
    EXPECT_EQ(opener().asked,
              (std::vector<std::string>{
                  "sms:+12075550187",
                  "mailto:front.desk@quayside.ostrel.example",
                  "https://dine.ostrel.example/QSD01?RoomName=Jonah%20Whitfield&RoomNumber=1412",
              }));
    // A hand-off that cannot be made ends silently, with no alert to the guest.
    EXPECT_FALSE(alertOnTop());
}

// The path carries the hotel's code, and the query carries the guest's name and the room. No queue
// is drained after the tap, so the address must be handed over while the tap is being handled.
TEST_F(MyStayOptionsTest, OrderingAMealOpensTheSiteForTheHotelGuestAndRoom) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kOrderMealCell), UiEventResult::handled);
    EXPECT_EQ(opener().asked,
              std::vector<std::string>{
                  "https://dine.ostrel.example/QSD01?RoomName=Jonah%20Whitfield&RoomNumber=1412"});
}

// The parameter stays in the address with nothing after its equals sign; it is not dropped, and
// the tile still works before a room is assigned.
TEST_F(MyStayOptionsTest, OrderingAMealWithoutARoomSendsAnEmptyRoomNumber) {
    OSTReservation stay = storedStay(Stay::dueIn);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kOrderMealCell), UiEventResult::handled);
    EXPECT_EQ(
        opener().asked,
        std::vector<std::string>{"https://dine.ostrel.example/QSD01?RoomName=Jonah%20Whitfield&RoomNumber="});
}

// Characters that mean something in a query must arrive encoded. A bare "&" would start a new
// parameter and a bare "#" would end the query, cutting off the room number. Here they become %26
// and %23, the spaces %20, and "í" its two UTF-8 bytes, %C3%AD.
TEST_F(MyStayOptionsTest, AGuestNameCannotChangeTheMealSitesQuery) {
    OSTReservation stay = storedStay(Stay::inHouse);
    stay.guestName = "Ana & Luís#2";
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kOrderMealCell), UiEventResult::handled);
    EXPECT_EQ(opener().asked,
              std::vector<std::string>{
                  "https://dine.ostrel.example/QSD01?RoomName=Ana%20%26%20Lu%C3%ADs%232&RoomNumber=1412"});
}

// The space in the path is sent as %20 while the colon and slashes stay as they are; encoding
// those as well would break the address.
TEST_F(MyStayOptionsTest, HotelInformationOpensTheHotelsPageEscaped) {
    OSTReservation stay = storedStay(Stay::inHouse);
    showMyStay(stay, storedHotel(stay));
    ASSERT_EQ(tapTile(OSTMyStayOptionsViewController::kHotelInformationCell), UiEventResult::handled);
    EXPECT_EQ(opener().asked, std::vector<std::string>{"https://quayside.ostrel.example/about%20us"});
}

}  // namespace
}  // namespace ost::test
