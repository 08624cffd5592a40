#include "app/support/AppTest.h"

#include <algorithm>

#include "ui/OSTProgressHUD.h"

#include "app/AppDelegate.h"
#include "app/OSTLoadingViewController.h"
#include "app/OSTMenuTableViewController.h"
#include "platform/LocalNotifications.h"
#include "platform/LocationServices.h"
#include "platform/RemoteNotifications.h"
#include "platform/UrlOpener.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTServiceSettings.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/Window.h"

namespace ost::test {

// The fixture keeps a shared pointer to each simulated service it installs, so the accessors reach
// the same objects the app uses.
AppTest::AppTest()
    : localNotifications_(std::make_shared<InProcessLocalNotifications>()),
      remoteNotifications_(std::make_shared<FixedTokenRemoteNotifications>()),
      locationServices_(std::make_shared<SimulatedLocationServices>()),
      urlOpener_(std::make_shared<RecordingUrlOpener>()) {
    context().install<LocalNotifications>(localNotifications_);
    context().install<RemoteNotifications>(remoteNotifications_);
    context().install<LocationServices>(locationServices_);
    context().install<UrlOpener>(urlOpener_);
    // Until a test chooses a server, requests fail fast instead of reaching whatever runs on 8080.
    useUnreachableService();
}

// The context goes first, closing the client's pooled connections, so the servers stop at once.
AppTest::~AppTest() {
    endContext();
}

SampleServiceProcess& AppTest::useSampleService() {
    // The process receives the device's time zone and the test clock's time only when it is
    // created. A test that needs another zone or time must set it before its first call; later
    // calls reuse the running process.
    if (!sampleService_) {
        sampleService_ =
            std::make_unique<SampleServiceProcess>(context().deviceSettings().timeZoneId(), clock().now());
    }
    // A non-fatal check, because GoogleTest's fatal assertions need a function returning void.
    // After a failed start the settings are still changed and the reference is still returned.
    EXPECT_TRUE(sampleService_->started()) << sampleService_->failure();
    OSTServiceSettings::shared().serviceRoot = sampleService_->root();
    OSTServiceSettings::shared().rideEstimateHost = sampleService_->root();
    return *sampleService_;
}

TestHttpServer& AppTest::useScriptedServer() {
    // Later calls return the same server, so answers scripted earlier stay in place.
    if (!scriptedServer_) {
        scriptedServer_ = std::make_unique<TestHttpServer>();
    }
    OSTServiceSettings::shared().serviceRoot = scriptedServer_->root();
    OSTServiceSettings::shared().rideEstimateHost = scriptedServer_->root();
    return *scriptedServer_;
}

void AppTest::useUnreachableService() {
    std::string root = "http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort());
    OSTServiceSettings::shared().serviceRoot = root;
    OSTServiceSettings::shared().rideEstimateHost = root;
}

void AppTest::goOffline() {
    OSTHTTPSessionManager::sharedManager();  // watching the network from now on
    reachability().setStatus(ReachabilityStatus::notReachable);
    drainQueues();
    for (int answered = 0; answered < 3; ++answered) {
        UiState state = snapshot();
        if (state.alertOnTop() == nullptr) {
            break;
        }
        dispatch(UiEvent::chooseAlertAction("alert.ok"));
        drainQueues();
    }
}

void AppTest::waitForService() {
    // Draining first lets queued work start its call and put up the HUD; otherwise the wait could
    // end before the HUD had appeared. The last drain runs what the finished call left in the
    // queue.
    drainQueues();
    runUntil([] { return !OSTProgressHUD::isDisplayed(); });
    drainQueues();
}

AppDelegate& AppTest::launch() {
    AppDelegate& appDelegate = AppDelegate::shared();
    EXPECT_TRUE(appDelegate.applicationDidFinishLaunching());
    appDelegate.applicationDidBecomeActive();
    mainQueue().drain();
    return appDelegate;
}

bool AppTest::isLoadingScreenPresented() {
    // Looks only at screens presented over the root, so a loading screen that was itself the root
    // would not count.
    for (ViewController* screen : Window::shared().presentedViewControllers()) {
        if (dynamic_cast<OSTLoadingViewController*>(screen) != nullptr) {
            return true;
        }
    }
    return false;
}

void AppTest::waitForLoadingScreenToFinish() {
    runUntil([this] { return !isLoadingScreenPresented(); });
    mainQueue().drain();
}

namespace {
// Starts a sign-in that reports its outcome, and drives the main queue until it has.
bool waitForSignIn(const std::function<void(std::function<void(bool)>)>& start, RunLoop& queue) {
    // The callback shares ownership of the outcome, so an answer that arrives after the 15 seconds
    // are over still writes to live memory. The optional stays empty until an answer comes, which
    // tells "no answer yet" from "failed".
    auto outcome = std::make_shared<std::optional<bool>>();
    start([outcome](bool succeeded) { *outcome = succeeded; });
    // The order matters: the outcome is read only if the wait succeeded, since after a timeout the
    // optional is empty. A timeout therefore counts as a failed sign-in.
    return queue.runUntil([outcome] { return outcome->has_value(); }, std::chrono::seconds(15)) && **outcome;
}
}  // namespace

bool AppTest::signInMember() {
    return waitForSignIn(
        [](std::function<void(bool)> finished) {
            // Both callbacks are reduced to a bool; the session and the error details are dropped,
            // so a test learns only whether the sign-in worked.
            OSTWebService::shared().authenticateWithVeyraNumber(
                SampleServiceProcess::memberLogin, SampleServiceProcess::memberPassword,
                [finished](std::optional<OSTSession>) { finished(true); },
                [finished](const OSTServiceError&, bool, int) { finished(false); });
        },
        mainQueue());
}

void AppTest::fetchReservations() {
    bool fetched = false;
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, [&] { fetched = true; },
        [&](const OSTServiceError& error, bool) {
            ADD_FAILURE() << error.localizedDescription;
            // An error also ends the wait; without this the loop below would go on waiting for a
            // success that never comes.
            fetched = true;
        });
    runUntil([&] { return fetched; });
    drainQueues();
}

std::optional<OSTReservation> AppTest::storedStay(const std::string& confirmationNumber) {
    // Returns a copy of the first match, so changing it does not change the store.
    for (auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
        if (reservation.confirmationNumber == confirmationNumber) {
            return reservation;
        }
    }
    return std::nullopt;
}

bool AppTest::signInGuest() {
    return waitForSignIn(
        [](std::function<void(bool)> finished) {
            OSTWebService::shared().authenticateWithFirstName(
                SampleServiceProcess::guestFirstName, SampleServiceProcess::guestLastName,
                SampleServiceProcess::guestConfirmationNumber,
                [finished](std::optional<OSTSession>) { finished(true); },
                [finished](const OSTServiceError&, bool, int) { finished(false); });
        },
        mainQueue());
}

void AppTest::storeSession(const std::string& sessionId, const std::string& authorizationType) {
    // Writes the keychain items directly and calls no service, so the session ID can be any text a
    // test needs.
    OSTKeychainManager::setValue(sessionId, OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    OSTKeychainManager::setValue(authorizationType, OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
}

UiState AppTest::snapshot() {
    return Window::shared().snapshot();
}

UiEventResult AppTest::dispatch(const UiEvent& event) {
    UiEventResult result = Window::shared().dispatch(event);
    // Work the event queued is run before returning, so a snapshot taken next shows its effect.
    // The result is the window's answer to the event itself.
    mainQueue().drain();
    return result;
}

void AppTest::selectMenuRow(const std::string& title) {
    // A failed fatal assertion leaves only this function; the calling test carries on unless it
    // checks for the failure.
    ASSERT_EQ(dispatch(UiEvent::openMenu()), UiEventResult::handled);
    auto& menu = dynamic_cast<OSTMenuTableViewController&>(
        *AppDelegate::shared().slidingViewController().underRightViewController());
    const auto& items = menu.dataSourceItems();
    auto found = std::find_if(items.begin(), items.end(),
                              [&title](const OSTMenuOption& option) { return option.title == title; });
    ASSERT_NE(found, items.end()) << title;
    // The row is the item's position in the menu's list: a title found third is selected as row 2
    // of section 0.
    ASSERT_EQ(
        dispatch(UiEvent::selectRow("tableView", IndexPath{0, static_cast<int>(found - items.begin())})),
        UiEventResult::handled);
}

std::string AppTest::rootScreenName() {
    ViewController* root = Window::shared().rootViewController();
    // The name is that of the screen visible inside the root, not of a container holding it.
    return root != nullptr ? root->visibleViewController()->className() : std::string();
}

std::vector<std::string> AppTest::presentedScreenNames() {
    std::vector<std::string> names;
    for (ViewController* screen : Window::shared().presentedViewControllers()) {
        names.push_back(screen->visibleViewController()->className());
    }
    return names;
}

}  // namespace ost::test
