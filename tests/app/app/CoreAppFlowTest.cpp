#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/OSTAppFlowManager.h"
#include "app/support/AppTest.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "platform/NotificationCenter.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// Status and the checked-in flag are set independently, so a case can build a stay that is DUE_IN
// yet already checked in. The default tesselCode matches a property stored in SetUp, so such a
// stay has a property to be found.
OSTReservation stay(const std::string& id, const std::string& status, bool checkedIn,
                    const std::string& tesselCode = "OSTHBR") {
    OSTReservation reservation;
    reservation.reservationId = id;
    reservation.reservationNameId = "name-" + id;
    reservation.tesselCode = tesselCode;
    reservation.status = status;
    reservation.isCheckedIn = checkedIn;
    return reservation;
}

OSTProperty hotel(const std::string& tesselCode, const std::string& name) {
    OSTProperty property;
    property.tesselCode = tesselCode;
    property.name = name;
    return property;
}

// The screen choice after stored data arrives, on the real store and notification centre, with a
// marker screen on top beforehand so that "no change" can be seen.
class AppFlowTest : public AppTest {
  protected:
    // The properties are stored and the observer registered before a test posts anything, since a
    // notification reaches only observers already listening. The final drain runs whatever the
    // set-up queued, so the test body starts with the marker in place.
    void SetUp() override {
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(
            {hotel("OSTHBR", "Ostrel Harbourline Grand"), hotel("OSTCPR", "Ostrel Copperline Lodge")});
        OSTAppFlowManager::shared().startListeningForReservationsAndPropertiesPersistedNotification();
        Window::shared().makeKeyAndVisible();
        AppDelegate::shared().setTopViewController(std::make_unique<ViewController>());
        mainQueue().drain();
    }

    void storePromptedList(const std::vector<std::string>& identifiers) {
        context().preferences().setObject(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT,
                                          identifiers);
    }
    // Empty when no list was ever stored, which differs from a stored empty array; the tests rely
    // on telling the two apart.
    std::optional<nlohmann::json> promptedList() {
        return context().preferences().objectForKey(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT);
    }

    // Stores the reservations and announces them as the service does after a fetch.
    void deliver(const std::vector<OSTReservation>& reservations, int requestType) {
        // The store is filled before the post because the notification carries only the request
        // type; the stays themselves have to come from the store.
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(reservations);
        NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                                          nlohmann::json{{"requestType", requestType}});
        // As built: once shown, My Stay presents the check-in screen and its flag has done its job.
        auto* myStay = dynamic_cast<OSTMyStayViewController*>(topScreen());
        // The flag is read between the post and the drain, as the queued work uses it up. The
        // three results are true or false when My Stay is on top, and nullopt when another screen
        // is.
        promptRequested =
            myStay != nullptr ? std::optional<bool>(myStay->shouldPresentCheckIn()) : std::nullopt;
        mainQueue().drain();
    }

    // The root stack's first screen: what setTopViewController showed last.
    ViewController* topScreen() {
        // Each cast gives null if the hierarchy is not container, then navigation stack, then
        // screen, so an unexpected or empty stack ends in nullptr instead of a crash.
        auto* container = dynamic_cast<SlidingViewController*>(Window::shared().rootViewController());
        auto* stack = container != nullptr
                          ? dynamic_cast<NavigationController*>(container->topViewController())
                          : nullptr;
        return stack != nullptr && !stack->viewControllers().empty() ? stack->viewControllers().front()
                                                                     : nullptr;
    }
    std::string topScreenName() {
        ViewController* screen = topScreen();
        return screen != nullptr ? screen->className() : std::string();
    }
    // Whether the My Stay screen the last delivery showed was asked to prompt for check-in.
    std::optional<bool> promptRequested;
    std::optional<std::string> currentReservationId() {
        // Empty when there is no current stay, so a case expects nullopt to say that none was
        // chosen.
        const auto& current = OSTAppStateManager::shared().currentReservation();
        return current ? current->reservationId : std::nullopt;
    }
};

struct ScreenChoiceCase {
    const char* name;
    std::vector<OSTReservation> reservations;
    std::vector<std::string> prompted;
    // As the case names use it: 0 is a return to the foreground, 1 follows a sign-in, 2 comes from
    // the menu and 3 is a cold launch.
    int requestType;
    std::string expectedScreen;  // "ViewController": the marker stays, no change
    // Has a value only where My Stay is expected: true with the check-in prompt, false without it.
    // It is nullopt for the list and the marker.
    std::optional<bool> expectedPrompt;
    std::optional<std::string> expectedCurrent;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const ScreenChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class AppFlowScreenChoiceTest : public AppFlowTest, public ::testing::WithParamInterface<ScreenChoiceCase> {};

TEST_P(AppFlowScreenChoiceTest, ChoosesTheTopScreenAndTheCurrentStay) {
    const ScreenChoiceCase& c = GetParam();
    // Stores a list even when the case has none prompted, so an eligible stay is judged against an
    // existing, empty list.
    storePromptedList(c.prompted);
    deliver(c.reservations, c.requestType);

    EXPECT_EQ(topScreenName(), c.expectedScreen);
    EXPECT_EQ(promptRequested, c.expectedPrompt);
    EXPECT_EQ(currentReservationId(), c.expectedCurrent);
}

// The same stay can lead to different screens. One IN_HOUSE stay "1" gives My Stay with prompt
// false for request type 1, but the reservations list for 2 and 3, and it becomes current in all
// three. A DUE_IN stay that is not checked in goes first: in EligibleAfterSignInPrompts stay "2"
// wins over the IN_HOUSE stay "1". With type 0 and nothing left to prompt, the marker stays and no
// stay becomes current.
const ScreenChoiceCase screenChoiceCases[] = {
    {"NothingDueForegroundNoChange", {}, {}, 0, "ViewController", std::nullopt, std::nullopt},
    {"NothingEligibleForegroundNoChange",
     {stay("1", "RESERVED", false), stay("2", "DUE_OUT", true)},
     {},
     0,
     "ViewController",
     std::nullopt,
     std::nullopt},
    {"EligibleForegroundPrompts",
     {stay("1", "RESERVED", false), stay("2", "DUE_IN", false)},
     {},
     0,
     "OSTMyStayViewController",
     true,
     "2"},
    {"EligibleAlreadyPromptedForegroundNoChange",
     {stay("2", "DUE_IN", false)},
     {"2"},
     0,
     "ViewController",
     std::nullopt,
     std::nullopt},
    {"DueInButCheckedInIsNotEligible",
     {stay("2", "DUE_IN", true), stay("3", "RESERVED", false)},
     {},
     0,
     "ViewController",
     std::nullopt,
     std::nullopt},
    {"EligibleAfterSignInPrompts",
     {stay("1", "IN_HOUSE", true), stay("2", "DUE_IN", false)},
     {},
     1,
     "OSTMyStayViewController",
     true,
     "2"},
    {"OneInHouseColdLaunchShowsListButSetsStay",
     {stay("1", "IN_HOUSE", true)},
     {},
     3,
     "OSTReservationsTableViewController",
     std::nullopt,
     "1"},
    {"OneCheckedInAfterSignInGoesToMyStay",
     {stay("1", "IN_HOUSE", true)},
     {},
     1,
     "OSTMyStayViewController",
     false,
     "1"},
    {"OneCheckedInDueOutAfterSignInGoesToItsMyStay",
     {stay("1", "DUE_OUT", true)},
     {},
     1,
     "OSTMyStayViewController",
     false,
     "1"},
    {"OneCheckedInFromMenuShowsList",
     {stay("1", "IN_HOUSE", true)},
     {},
     2,
     "OSTReservationsTableViewController",
     std::nullopt,
     "1"},
    {"TwoAfterSignInShowsList",
     {stay("1", "IN_HOUSE", true), stay("2", "RESERVED", false)},
     {},
     1,
     "OSTReservationsTableViewController",
     std::nullopt,
     std::nullopt},
    {"NoneAfterSignInShowsList", {}, {}, 1, "OSTReservationsTableViewController", std::nullopt, std::nullopt},
    {"NoneColdLaunchShowsList", {}, {}, 3, "OSTReservationsTableViewController", std::nullopt, std::nullopt},
    {"OneNotCheckedInAfterSignInShowsList",
     {stay("1", "RESERVED", false)},
     {},
     1,
     "OSTReservationsTableViewController",
     std::nullopt,
     std::nullopt},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RequestTypes, AppFlowScreenChoiceTest, ::testing::ValuesIn(screenChoiceCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AppFlowTest, TwoEligibleStaysArePromptedOneNotificationAfterTheOther) {
    storePromptedList({});
    // Two stays at different properties, so that the property name shows whether it moved along
    // with the stay.
    std::vector<OSTReservation> both{stay("10", "DUE_IN", false, "OSTHBR"),
                                     stay("11", "DUE_IN", false, "OSTCPR")};

    deliver(both, 0);
    EXPECT_EQ(currentReservationId(), "10");
    ASSERT_TRUE(OSTAppStateManager::shared().currentProperty());
    EXPECT_EQ(OSTAppStateManager::shared().currentProperty()->name, "Ostrel Harbourline Grand");
    EXPECT_EQ(promptedList(), nlohmann::json::array({"10"}));

    // The same data again: "10" is now in the prompted list, so the choice falls on "11", which is
    // appended after it.
    deliver(both, 0);
    EXPECT_EQ(currentReservationId(), "11");
    EXPECT_EQ(OSTAppStateManager::shared().currentProperty()->name, "Ostrel Copperline Lodge");
    EXPECT_EQ(promptedList(), nlohmann::json::array({"10", "11"}));

    // My Stay is still on top from the second delivery, so the marker is put back; otherwise an
    // unchanged screen could not be told from a newly shown My Stay.
    AppDelegate::shared().setTopViewController(std::make_unique<ViewController>());
    mainQueue().drain();
    deliver(both, 0);
    EXPECT_EQ(topScreenName(), "ViewController");
    EXPECT_EQ(currentReservationId(), "11") << "no stay chosen keeps the previous one";
}

TEST_F(AppFlowTest, StayWhosePropertyIsNotStoredBecomesCurrentWithoutProperty) {
    storePromptedList({});
    // A property is set beforehand so that the last check proves it was cleared, not merely never
    // set.
    OSTAppStateManager::shared().setCurrentProperty(hotel("OLD", "Previous"));

    deliver({stay("7", "DUE_IN", false, "NOWHERE")}, 0);

    EXPECT_EQ(currentReservationId(), "7");
    EXPECT_FALSE(OSTAppStateManager::shared().currentProperty());
}

TEST_F(AppFlowTest, WithoutAStoredPromptedListThePromptIsNotRemembered) {
    // Outside a session (no list stored) nothing is written, so no list springs up.
    deliver({stay("5", "DUE_IN", false)}, 0);

    EXPECT_EQ(promptRequested, true);
    EXPECT_FALSE(promptedList());
}

TEST_F(AppFlowTest, RepeatedListeningLeavesOneObserver) {
    // SetUp has already registered once, so these calls make three registrations in total.
    OSTAppFlowManager::shared().startListeningForReservationsAndPropertiesPersistedNotification();
    OSTAppFlowManager::shared().startListeningForReservationsAndPropertiesPersistedNotification();
    storePromptedList({});

    deliver({stay("1", "DUE_IN", false), stay("2", "DUE_IN", false)}, 0);

    // A second observer would have prompted for the second stay as well.
    EXPECT_EQ(promptedList(), nlohmann::json::array({"1"}));
}

TEST_F(AppFlowTest, MissingRequestTypeCountsAsForeground) {
    // The single RESERVED stay tells the request types apart: after a sign-in it would bring up
    // the reservations list, while in the foreground it leaves the marker alone.
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
        {stay("1", "RESERVED", false)});
    NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION);
    mainQueue().drain();

    EXPECT_EQ(topScreenName(), "ViewController");
}

}  // namespace
}  // namespace ost::test
