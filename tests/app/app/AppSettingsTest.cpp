#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/OSTAppSettingsTableViewController.h"
#include "app/WindowReportingUrlOpener.h"
#include "app/support/AppTest.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTReservation.h"
#include "platform/SettableSystemAppearance.h"
#include "platform/UrlOpener.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTNotificationManager.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/AppearanceSettings.h"
#include "ui/NavigationController.h"
#include "ui/OSTAbstractWebViewController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/OSTSelectableLabelAndSeparatorTableViewCell.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// The three notification rows share this id, so a lookup or an event has to name the row as well.
constexpr const char* kNotificationSwitch = "notificationSwitch";
constexpr const char* kLocationSwitch = "locationSwitch";
// Section first, then row, both counted from 0: {1, 2} is the third row of the second section.
const IndexPath kWelcomeRow{1, 0};
const IndexPath kCheckInCheckOutRow{1, 1};
const IndexPath kServiceRequestsRow{1, 2};
const IndexPath kLocationRow{0, 0};

// The settings screen as the side menu shows it: the top screen of the app's container.
class AppSettingsTest : public AppTest {
  protected:
    // A new window is not visible yet, and it passes its visibility on to the appearance
    // transitions, so this comes before a screen is shown.
    void SetUp() override { Window::shared().makeKeyAndVisible(); }

    // The container takes over the screen; the returned reference is good for as long as the
    // screen stays in it.
    OSTAppSettingsTableViewController& showSettings() {
        auto screen = std::make_unique<OSTAppSettingsTableViewController>();
        OSTAppSettingsTableViewController& shown = *screen;
        AppDelegate::shared().setTopViewController(std::move(screen));
        // Lets the transition finish, so that the caller finds the screen fully shown.
        mainQueue().drain();
        return shown;
    }

    // The switch the guest sees in that row.
    std::optional<bool> switchShown(IndexPath row, const char* id) {
        // Reads the root's visible screen, which the snapshot reports even under an alert, so a
        // switch can be checked while one is up. The pointers below refer into this local copy.
        UiState state = snapshot();
        const UiElement* table = state.screen ? findElement(state.screen->body, "tableView") : nullptr;
        if (table == nullptr) {
            return std::nullopt;
        }
        // A row outside the table makes at() throw, and one without a custom cell makes std::get
        // throw, so a wrong path fails the test instead of passing as "no switch".
        const auto& sections = table->as<Table>()->sections;
        const auto& cell = std::get<CustomTableViewCell>(sections.at(static_cast<std::size_t>(row.section))
                                                             .rows.at(static_cast<std::size_t>(row.row))
                                                             .cell);
        for (const auto& element : cell.content) {
            if (const UiElement* found = findElement(element, id)) {
                return found->as<Switch>()->on;
            }
        }
        return std::nullopt;
    }
    // In row order: welcome, check-in and check-out, service requests. The settings screen must be
    // showing, with a switch in each of these rows.
    std::vector<bool> notificationSwitches() {
        return {*switchShown(kWelcomeRow, kNotificationSwitch),
                *switchShown(kCheckInCheckOutRow, kNotificationSwitch),
                *switchShown(kServiceRequestsRow, kNotificationSwitch)};
    }
    // `on` is the state the guest moves the switch to, not a request to invert it.
    UiEventResult flip(const char* id, IndexPath row, bool on) {
        return dispatch(UiEvent::toggleSwitch(id, on, row));
    }
    // Returned as a copy, since the pointer refers into a snapshot that ends with this function.
    std::optional<AlertState> alert() {
        UiState state = snapshot();
        const AlertState* shown = state.alertOnTop();
        return shown != nullptr ? std::optional<AlertState>(*shown) : std::nullopt;
    }
    static void storePreferences(bool on) {
        OSTNotificationManager::shared().setNotificationPreferencesFromDictionary(
            {{"welcome", on}, {"checkInCheckOut", on}, {"serviceRequests", on}});
    }
    // Two stays whose check-in and check-out moments lie ahead: four reminders while allowed.
    void storeUpcomingStays() {
        std::vector<OSTReservation> stays(2);
        for (std::size_t i = 0; i < stays.size(); ++i) {
            stays[i].reservationId = fmt::format("R{}", i);
            stays[i].tesselCode = "OSTHBR";
            // Stay 0 checks in 2 hours from now and out after 30, stay 1 after 3 and 31. With two
            // moments for each stay, that makes the 4 reminders the tests count.
            stays[i].checkinEligible = clock().now() + 3600.0 * static_cast<double>(2 + i);
            stays[i].checkoutEligible = clock().now() + 3600.0 * static_cast<double>(30 + i);
        }
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(stays);
    }
    // The HUD is up while a change is with the service, so its going marks the point where the
    // outcome can be checked.
    void waitForHudToGo() {
        runUntil([] { return !OSTProgressHUD::isDisplayed(); });
    }
};

TEST_F(AppSettingsTest, ShowsItsSectionsWithTheirHeadersRowsAndHeights) {
    storePreferences(true);
    localNotifications().setAlertsAllowed(true);
    auto& settings = showSettings();
    EXPECT_EQ(settings.title(), "App Settings");
    EXPECT_TRUE(settings.ost_displaysMenuButton());

    const auto& sections = settings.tableView().sections();
    ASSERT_EQ(sections.size(), 5U);
    const auto* general = std::get_if<OSTImageLabelAndSeparatorHeaderCell>(&*sections[0].header);
    const auto* notifications = std::get_if<OSTImageLabelAndSeparatorHeaderCell>(&*sections[1].header);
    const auto* information = std::get_if<OSTLabelAndSeparatorHeaderCell>(&*sections[2].header);
    const auto* appearance = std::get_if<OSTLabelAndSeparatorHeaderCell>(&*sections[3].header);
    const auto* textSize = std::get_if<OSTLabelAndSeparatorHeaderCell>(&*sections[4].header);
    ASSERT_TRUE(general && notifications && information && appearance && textSize);
    EXPECT_EQ(appearance->text, "Appearance");
    EXPECT_EQ(textSize->text, "Text Size");
    EXPECT_EQ(general->text, "General");
    EXPECT_EQ(general->leftImageName, "GeneralIcon");
    EXPECT_EQ(notifications->text, "Notifications");
    EXPECT_EQ(notifications->leftImageName, "NotificationsIcon");
    EXPECT_EQ(information->text, "Additional Information");
    for (const auto& section : sections) {
        EXPECT_EQ(section.headerHeight, 42);
    }
    std::vector<double> heights;
    for (const auto& section : sections) {
        for (const auto& row : section.rows) {
            heights.push_back(row.height.value_or(-1));
        }
    }
    EXPECT_EQ(heights, (std::vector<double>{54, 95, 63, 95, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42}));

    std::vector<std::string> pages;
    for (const auto& row : sections[2].rows) {
        const auto& cell = std::get<OSTLabelAndSeparatorTableViewCell>(row.cell);
        EXPECT_TRUE(cell.displaysArrow);
        pages.push_back(cell.text);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"About this App", "Terms & Conditions", "Privacy Policy"}));
}

// The rows of a section of choices, as the guest reads them, the chosen one marked "*".
std::vector<std::string> choiceRows(OSTAppSettingsTableViewController& settings, int section) {
    std::vector<std::string> rows;
    for (const auto& row : settings.tableView().sections().at(static_cast<std::size_t>(section)).rows) {
        const auto& cell = std::get<OSTSelectableLabelAndSeparatorTableViewCell>(row.cell);
        rows.push_back(cell.text + (cell.indicatorHighlighted ? "*" : ""));
    }
    return rows;
}

TEST_F(AppSettingsTest, AppearanceAndTextSizeFollowTheSystemUntilTheGuestChoosesAndTheWindowIsDrawnSo) {
    auto system = std::make_shared<SettableSystemAppearance>(SystemColorScheme::dark, 1.5);
    context().install<SystemAppearance>(system);
    auto& settings = showSettings();
    const int appearance = OSTAppSettingsTableViewController::kAppearanceSection;
    const int textSize = OSTAppSettingsTableViewController::kTextSizeSection;
    EXPECT_EQ(choiceRows(settings, appearance), (std::vector<std::string>{"System*", "Light", "Dark"}));
    EXPECT_EQ(choiceRows(settings, textSize),
              (std::vector<std::string>{"System*", "100 %", "125 %", "150 %", "175 %", "200 %"}));
    UiState before = snapshot();
    EXPECT_EQ(before.appearance.scheme, ColorScheme::dark);
    EXPECT_TRUE(before.appearance.schemeFollowsSystem);
    EXPECT_EQ(before.appearance.textScale, 1.5);

    struct Choice {
        const char* name;
        IndexPath row;
        ColorScheme scheme;
        double textScale;
        std::vector<std::string> appearanceRows;
        std::vector<std::string> textSizeRows;
    };
    const std::vector<Choice> choices{
        {"light over a dark system",
         {appearance, 1},
         ColorScheme::light,
         1.5,
         {"System", "Light*", "Dark"},
         {"System*", "100 %", "125 %", "150 %", "175 %", "200 %"}},
        {"twice the size",
         {textSize, 5},
         ColorScheme::light,
         2,
         {"System", "Light*", "Dark"},
         {"System", "100 %", "125 %", "150 %", "175 %", "200 %*"}},
        {"dark",
         {appearance, 2},
         ColorScheme::dark,
         2,
         {"System", "Light", "Dark*"},
         {"System", "100 %", "125 %", "150 %", "175 %", "200 %*"}},
        {"the normal size, whatever the system says",
         {textSize, 1},
         ColorScheme::dark,
         1,
         {"System", "Light", "Dark*"},
         {"System", "100 %*", "125 %", "150 %", "175 %", "200 %"}},
        {"back to the system's text size",
         {textSize, 0},
         ColorScheme::dark,
         1.5,
         {"System", "Light", "Dark*"},
         {"System*", "100 %", "125 %", "150 %", "175 %", "200 %"}},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", choice.row)), UiEventResult::handled);
        EXPECT_EQ(choiceRows(settings, appearance), choice.appearanceRows);
        EXPECT_EQ(choiceRows(settings, textSize), choice.textSizeRows);
        UiState state = snapshot();
        EXPECT_EQ(state.appearance.scheme, choice.scheme);
        EXPECT_EQ(state.appearance.textScale, choice.textScale);
        // The window is handed the screen in that look: its ground from the palette, its rows grown.
        ASSERT_TRUE(state.screen);
        const UiElement* table = findElement(state.screen->body, "tableView");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->as<Table>()->backgroundColor, ost_palette(choice.scheme).background);
        EXPECT_EQ(table->as<Table>()->sections.at(static_cast<std::size_t>(appearance)).rows.at(0).height,
                  42 * choice.textScale);
    }
}

TEST_F(AppSettingsTest, TheAppearanceIsThePhonesAndOutlivesASignOut) {
    auto& settings = showSettings();
    dispatch(UiEvent::selectRow("tableView", {OSTAppSettingsTableViewController::kAppearanceSection, 2}));
    dispatch(UiEvent::selectRow("tableView", {OSTAppSettingsTableViewController::kTextSizeSection, 3}));
    OSTAppStateManager::shared().clearSessionData();
    drainQueues();
    settings.viewWillAppear(false);
    EXPECT_EQ(AppearanceSettings::shared().appearanceChoice(), AppearanceChoice::dark);
    EXPECT_EQ(AppearanceSettings::shared().textScaleChoice(), 1.5);
    EXPECT_EQ(snapshot().appearance.scheme, ColorScheme::dark);
}

// The table spells out a logical "and": shownOn is true just when the preference is on and alerts
// are allowed.
struct SwitchStateCase {
    const char* name;
    bool preferenceOn;
    bool alertsAllowed;
    bool shownOn;
};

// GoogleTest finds this by argument type and prints the case's name in messages; without it a
// struct like this is printed as raw bytes.
void PrintTo(const SwitchStateCase& c, std::ostream* os) {
    *os << c.name;
}

class NotificationSwitchStateTest : public AppSettingsTest,
                                    public ::testing::WithParamInterface<SwitchStateCase> {};

// Permission and preference are both set before the screen is shown. In the case OnDenied the
// stored preference is on, yet the three switches must show off.
TEST_P(NotificationSwitchStateTest, AllThreeShowThePreferenceOnlyWhileAlertsAreAllowed) {
    const auto& c = GetParam();
    storePreferences(c.preferenceOn);
    localNotifications().setAlertsAllowed(c.alertsAllowed);
    showSettings();
    EXPECT_EQ(notificationSwitches(), std::vector<bool>(3, c.shownOn));
}

// The last argument turns the case names into test names, so they have to be unique and made of
// characters GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, NotificationSwitchStateTest,
                         ::testing::Values(SwitchStateCase{"OnAllowed", true, true, true},
                                           SwitchStateCase{"OnDenied", true, false, false},
                                           SwitchStateCase{"OffAllowed", false, true, false},
                                           SwitchStateCase{"OffDenied", false, false, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AppSettingsTest, TheSwitchesFollowThePreferencesAgainEachTimeTheScreenAppears) {
    storePreferences(true);
    localNotifications().setAlertsAllowed(true);
    auto& settings = showSettings();
    EXPECT_EQ(notificationSwitches(), std::vector<bool>(3, true));

    // Names one key only. The expected {true, true, false} further down also proves that the two
    // preferences left out keep their values.
    OSTNotificationManager::shared().setNotificationPreferencesFromDictionary({{"serviceRequests", false}});
    localNotifications().setAlertsAllowed(true);
    // Covering the screen with an empty one and going back makes the same settings object appear
    // again, without building a new one.
    settings.navigationController()->pushViewController(std::make_unique<ViewController>(), false);
    settings.navigationController()->popViewControllerAnimated(false);
    mainQueue().drain();
    EXPECT_EQ(notificationSwitches(), (std::vector<bool>{true, true, false}));
}

TEST_F(AppSettingsTest, TurningCheckInCheckOutOffIsSentStoredAndRemovesEveryReminderThenOnRebuildsThem) {
    useSampleService();
    ASSERT_TRUE(signInMember());
    localNotifications().setAlertsAllowed(true);
    OSTNotificationManager::shared().startListeningForNotifications();
    // The stays must be in the store before the reset, which schedules reminders from what is
    // stored there.
    storeUpcomingStays();
    OSTNotificationManager::shared().resetCheckInAndCheckOutLocalNotifications();
    ASSERT_EQ(localNotifications().scheduled().size(), 4U);
    showSettings();

    // Held, so that the answer cannot arrive before the indicator is looked at.
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(true);
    ASSERT_EQ(flip(kNotificationSwitch, kCheckInCheckOutRow, false), UiEventResult::handled);
    EXPECT_TRUE(OSTProgressHUD::isDisplayed()) << "the change waits for the service";
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(false);
    waitForHudToGo();
    // Once the answer is in, the change must have reached the stored preference, the reminders and
    // the switch, while the other two preferences stay on.
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("welcome"));
    EXPECT_TRUE(localNotifications().scheduled().empty());
    EXPECT_EQ(notificationSwitches(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(alert());

    // Switching back on needs no new stays: the 4 reminders can be made again because the stays
    // themselves were left in the store.
    ASSERT_EQ(flip(kNotificationSwitch, kCheckInCheckOutRow, true), UiEventResult::handled);
    waitForHudToGo();
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_EQ(localNotifications().scheduled().size(), 4U) << "rebuilt from the stored stays";
}

struct FailedChangeCase {
    const char* name;
    int status;  // 0: nothing listens; -1: the phone has no network
    const char* message;
};

void PrintTo(const FailedChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedPreferenceChangeTest : public AppSettingsTest,
                                   public ::testing::WithParamInterface<FailedChangeCase> {};

TEST_P(FailedPreferenceChangeTest, FlipsTheSwitchBackKeepsThePreferenceAndSaysSo) {
    const auto& c = GetParam();
    if (c.status <= 0) {
        useUnreachableService();
    } else {
        useScriptedServer().on("PUT", "/v1/notifications/preferences",
                               TestHttpServer::Response{c.status, R"({"error":"refused"})"});
    }
    storePreferences(true);
    localNotifications().setAlertsAllowed(true);
    OSTNotificationManager::shared().startListeningForNotifications();
    storeUpcomingStays();
    OSTNotificationManager::shared().resetCheckInAndCheckOutLocalNotifications();
    showSettings();
    if (c.status < 0) {
        goOffline();
    }

    ASSERT_EQ(flip(kNotificationSwitch, kCheckInCheckOutRow, false), UiEventResult::handled);
    if (c.status >= 0) {  // offline nothing is sent: the refusal comes at once
        EXPECT_EQ(switchShown(kCheckInCheckOutRow, kNotificationSwitch), false) << "flipped while it is sent";
    }
    waitForHudToGo();

    EXPECT_EQ(switchShown(kCheckInCheckOutRow, kNotificationSwitch), true);
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_EQ(localNotifications().scheduled().size(), 4U);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, OSTAppSettingsTableViewController::kPreferenceNotChangedTitle);
    EXPECT_EQ(shown->message, c.message);
    ASSERT_EQ(shown->actions.size(), 1U);
    EXPECT_EQ(shown->actions[0].title, "OK");
    EXPECT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    mainQueue().drain();
    EXPECT_FALSE(alert());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedPreferenceChangeTest,
    ::testing::Values(FailedChangeCase{"Refused", 403,
                                       "Your hotel manages these notification settings, so they "
                                       "cannot be changed in the app."},
                      FailedChangeCase{"ServerError", 500,
                                       "Your notification setting could not be changed. Please try "
                                       "again later."},
                      FailedChangeCase{"Unreachable", 0,
                                       "Your notification setting could not be changed. Please try "
                                       "again later."},
                      FailedChangeCase{"Offline", -1,
                                       "You're not connected to the internet. Your notification setting "
                                       "was not changed."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Signs in a guest instead of the member used above, for whom the same service accepts a change.
// The refusal comes from the sample service itself, not from a scripted status.
TEST_F(AppSettingsTest, TheSampleServiceRefusesAGuestWhoseHotelManagesTheSwitches) {
    useSampleService();
    ASSERT_TRUE(signInGuest());
    localNotifications().setAlertsAllowed(true);
    showSettings();

    flip(kNotificationSwitch, kWelcomeRow, false);
    waitForHudToGo();
    EXPECT_EQ(switchShown(kWelcomeRow, kNotificationSwitch), true);
    EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor("welcome"));
    ASSERT_TRUE(alert());
}

// Covers both answers to the question. With alerts denied the switch shows off although the
// preference is on, so the guest's flip is to on.
TEST_F(AppSettingsTest, WithAlertsDeniedAFlipAsksToOpenTheSettingsInsteadOfCallingTheService) {
    TestHttpServer& server = useScriptedServer();
    storePreferences(true);
    localNotifications().setAlertsAllowed(false);
    showSettings();

    ASSERT_EQ(flip(kNotificationSwitch, kServiceRequestsRow, true), UiEventResult::handled);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Open Settings");
    EXPECT_EQ(shown->message, OSTAppSettingsTableViewController::kNotificationSettingsMessage);
    ASSERT_EQ(shown->actions.size(), 2U);
    EXPECT_EQ(shown->actions[0].title, "Cancel");
    EXPECT_EQ(shown->actions[1].title, "Open");
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());

    dispatch(UiEvent::chooseAlertAction("Cancel"));
    mainQueue().drain();
    // Cancel must restore the switch at once, without the screen having to appear again.
    EXPECT_EQ(switchShown(kServiceRequestsRow, kNotificationSwitch), false) << "Cancel flips it back";

    // The first alert has been answered, so this flip raises a new one, which is now answered the
    // other way.
    flip(kNotificationSwitch, kServiceRequestsRow, true);
    dispatch(UiEvent::chooseAlertAction("Open"));
    mainQueue().drain();
    EXPECT_EQ(urlOpener().openedURLs(), std::vector<std::string>{kAppSettingsAddress});
    EXPECT_EQ(switchShown(kServiceRequestsRow, kNotificationSwitch), true) << "until the screen shows again";
    // Neither answer may lead to a call: the scripted server has seen no request at the end of the
    // test.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AppSettingsTest, OpenOnADeviceWithoutASettingsPageTellsTheGuest) {
    useScriptedServer();
    // Leaves web addresses as the ones that can be opened, so the app's settings address is turned
    // down.
    urlOpener().setOpenableSchemes({"http", "https"});
    WindowReportingUrlOpener::installInCurrentContext();  // as the app does when it starts
    localNotifications().setAlertsAllowed(false);
    showSettings();
    flip(kNotificationSwitch, kServiceRequestsRow, true);
    dispatch(UiEvent::chooseAlertAction("Open"));
    mainQueue().drain();
    EXPECT_TRUE(urlOpener().openedURLs().empty());
    // This is a second alert, raised while the first was being answered. It can be on top because
    // the window removes an alert before running its handler.
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Unable to Open");
    EXPECT_EQ(shown->message, "This device has no settings page for the app.");
}

// For calls and texts the message keeps the number without its scheme, and for mail the address up
// to the "?", so "?subject=Stay" is dropped. A scheme without a wording of its own gets the whole
// address back.
TEST(UnopenedAddressMessageTest, GivesTheNumberOrAddressToUseInstead) {
    struct Case {
        const char* url;
        const char* message;
    };
    for (const Case& c : {
             Case{"telprompt://+18315550142",
                  "Calling is not available on this device. The number is +18315550142."},
             Case{"tel:+18005550142", "Calling is not available on this device. The number is +18005550142."},
             Case{"sms:+18315550100",
                  "Text messages are not available on this device. The number is +18315550100."},
             Case{"mailto:desk@quayside.example?subject=Stay",
                  "E-mail is not available on this device. The address is desk@quayside.example."},
             Case{"app-settings:", "This device has no settings page for the app."},
             Case{"maps://?daddr=43.65,-70.25", "This device could not open maps://?daddr=43.65,-70.25."},
         }) {
        EXPECT_EQ(WindowReportingUrlOpener::messageForUnopenedAddress(c.url), c.message) << c.url;
    }
}

// shownOn is true for authorizedAlways alone; permission while in use counts as off.
struct LocationCase {
    const char* name;
    LocationAuthorizationStatus status;
    bool shownOn;
};

void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class LocationSwitchTest : public AppSettingsTest, public ::testing::WithParamInterface<LocationCase> {};

// The switch mirrors the system's permission. Flipping it in either direction raises the same
// question, and after Cancel both the switch and the permission are as before.
TEST_P(LocationSwitchTest, IsOnOnlyWithPermissionAtAllTimesAndAFlipOnlyOffersTheSettings) {
    const auto& c = GetParam();
    locationServices().setAuthorizationStatus(c.status);
    showSettings();
    EXPECT_EQ(switchShown(kLocationRow, kLocationSwitch), c.shownOn);

    // Flips away from whatever is shown, so the Always case tries to switch off and the other four
    // try to switch on.
    flip(kLocationSwitch, kLocationRow, !c.shownOn);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Open Settings");
    EXPECT_EQ(shown->message, OSTAppSettingsTableViewController::kLocationSettingsMessage);
    dispatch(UiEvent::chooseAlertAction("Cancel"));
    mainQueue().drain();
    EXPECT_EQ(switchShown(kLocationRow, kLocationSwitch), c.shownOn);
    EXPECT_EQ(locationServices().authorizationStatus(), c.status) << "the app never changes the permission";
}

INSTANTIATE_TEST_SUITE_P(
    Permissions, LocationSwitchTest,
    ::testing::Values(LocationCase{"Always", LocationAuthorizationStatus::authorizedAlways, true},
                      LocationCase{"WhenInUse", LocationAuthorizationStatus::authorizedWhenInUse, false},
                      LocationCase{"Denied", LocationAuthorizationStatus::denied, false},
                      LocationCase{"Restricted", LocationAuthorizationStatus::restricted, false},
                      LocationCase{"NotDetermined", LocationAuthorizationStatus::notDetermined, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AppSettingsTest, EachInformationRowPushesItsPageWithItsTitle) {
    // Page title and HTML file name, in the order of the rows: the row number is the index into
    // this list.
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"About the App", "about-the-app"},
        {"Terms & Conditions", "terms-and-conditions"},
        {"Privacy Policy", "privacy-policy"},
    };
    auto& settings = showSettings();
    for (int row = 0; row < 3; ++row) {
        // Adds the row number to failure messages, which would otherwise look alike for the three
        // passes.
        SCOPED_TRACE(row);
        ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", IndexPath{2, row})), UiEventResult::handled);
        mainQueue().drain();
        // The page just pushed is the last in the stack. The cast gives null for another kind of
        // screen, hence the assertion before it is used.
        auto* page = dynamic_cast<OSTAbstractWebViewController*>(
            settings.navigationController()->viewControllers().back());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), pages[static_cast<std::size_t>(row)].first);
        EXPECT_EQ(page->htmlFilename(), pages[static_cast<std::size_t>(row)].second);
        EXPECT_FALSE(page->html().empty());
        // With two screens in the stack the bar offers a back button. Going back puts the settings
        // on top again, which the next pass needs for its row selection.
        EXPECT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
        mainQueue().drain();
    }
    EXPECT_EQ(settings.navigationController()->viewControllers().size(), 1U);
    // Row {1, 0} is the welcome notification row: choosing it counts as handled, yet the stack
    // must stay at one screen.
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", IndexPath{1, 0})), UiEventResult::handled);
    mainQueue().drain();
    EXPECT_EQ(settings.navigationController()->viewControllers().size(), 1U) << "other rows open nothing";
}

}  // namespace
}  // namespace ost::test
