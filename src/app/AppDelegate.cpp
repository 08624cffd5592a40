#include "AppDelegate.h"

#include "OSTAppFlowManager.h"
#include "OSTAppTopScreens.h"
#include "OSTLoadingViewController.h"
#include "OSTMenuTableViewController.h"
#include "WindowReportingUrlOpener.h"
#include "core/OSTAnalytics.h"
#include "core/OSTAppStateManager.h"
#include "export/OSTStayCalendarKeeper.h"
#include "platform/AppContext.h"
#include "platform/ApplicationStateNotifications.h"
#include "platform/LocalNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/RemoteNotifications.h"
#include "proximity/OSTBeaconManager.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "ui/Color.h"
#include "ui/NavigationController.h"
#include "ui/NetworkUnavailableAlert.h"
#include "ui/Window.h"

namespace ost {

namespace {

// Platform callbacks look the application object up when they run instead of holding on to it, so
// one that arrives while the context is being torn down does nothing.
AppDelegate* installedAppDelegate() {
    // Both lookups only look. AppDelegate::shared() would need a current context and would create
    // a new application object if none were installed.
    AppContext* context = AppContext::currentOrNull();
    return context != nullptr ? context->installed<AppDelegate>() : nullptr;
}

LocalNotifications& localNotifications() {
    return LocalNotifications::shared();
}

RemoteNotifications& remoteNotifications() {
    return RemoteNotifications::shared();
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

// Creates the object on first use and installs it under two types: AppDelegate for the lookups in
// this class, and AppDelegateInterface for screens that know only the interface. The context
// shares ownership, so the returned reference outlives the local pointer.
AppDelegate& AppDelegate::shared() {
    AppContext& context = AppContext::current();
    if (auto* existing = context.installed<AppDelegate>()) {
        return *existing;
    }
    auto created = std::make_shared<AppDelegate>();
    context.install<AppDelegate>(created);
    context.install<AppDelegateInterface>(created);
    context.install<OSTTopScreens>(std::make_shared<OSTAppTopScreens>());
    return *created;
}

// --- Lifecycle

bool AppDelegate::applicationDidFinishLaunching() {
    // The platform launches an app once; a second start screen would throw the container away.
    if (launched_) {
        OST_LOG("Error: the application has already finished launching");
        // A repeated launch event still reports success, although nothing is done again.
        return true;
    }
    // Set before the work starts, so that a launch event arriving from within the sequence is
    // stopped by the check above as well.
    launched_ = true;
    // Must come before registerForNotifications below: the permission answer can lead on to a
    // device token, and the token handler is installed here.
    connectServices();
    OST_LOG("{}", sqliteStorePath());
    OSTHTTPRequestLogger::shared().startLogging();
    OSTAnalytics& analytics = OSTAnalytics::shared();
    analytics.setDebugLogging(true);
    analytics.startLifecycleCollection();

    auto startScreen = std::make_unique<ViewController>();
    startScreen->setBackgroundColor(ost_systemBackgroundColor());
    Window& window = Window::shared();
    window.setRootViewController(std::move(startScreen));
    window.makeKeyAndVisible();

    setAuthorizationHeader();
    registerForNotifications();
    // The first activation after launch loads with this type; resigning or a local notification
    // changes it to the foreground type.
    loadingViewLocationType_ = coldLaunchRequestType;
    return true;
}

void AppDelegate::applicationDidBecomeActive() {
    OSTBeaconManager::shared().startRangingForBeacons();
    OSTNotificationManager::shared().startListeningForNotifications();
    OSTAppFlowManager::shared().startListeningForReservationsAndPropertiesPersistedNotification();
    OSTStayCalendarKeeper::shared().startListeningForNotifications();
    handleSessionIdValidation();
    NotificationCenter::shared().post(OST_APPLICATION_DID_BECOME_ACTIVE_NOTIFICATION, this);
}

void AppDelegate::applicationWillResignActive() {
    // Launch, activate, resign, activate therefore gives a cold launch load first and a foreground
    // load second.
    loadingViewLocationType_ = foregroundRequestType;
    NotificationCenter::shared().post(OST_APPLICATION_WILL_RESIGN_ACTIVE_NOTIFICATION, this);
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(bool /*alertsAllowed*/) {
    remoteNotifications().registerForRemoteNotifications();
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<uint8_t>& deviceToken) {
    OSTWebService::shared().registerForNotificationsWithToken(deviceToken);
}

void AppDelegate::applicationDidReceiveLocalNotification(const LocalNotification& notification) {
    loadingViewLocationType_ = foregroundRequestType;
    if (!isCheckInCheckOutEligibleNotification(notification)) {
        return;
    }
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        loadingViewLocationType_,
        [] { OST_LOG("Fetched reservations and properties from didReceiveLocalNotification"); },
        [](const OSTServiceError& error, bool) {
            OST_LOG("Error fetching reservations and properties from didReceiveLocalNotification. Error: {}",
                    error);
            // A refused session is ended for every call alike; otherwise the stored stays remain,
            // marked as possibly out of date.
            if (!error.endsSession) {
                OSTDataFreshness::shared().markOutOfDate();
            }
        });
}

bool AppDelegate::isCheckInCheckOutEligibleNotification(const LocalNotification& notification) {
    const auto& info = notification.userInfo;
    if (!info.is_object()) {
        return false;
    }
    // The type is checked to be a string before it is read, because get<std::string>() throws on
    // any other JSON type. A missing key or a number under it simply means that the notification
    // is not eligible.
    auto type = info.find(OSTNotificationTypeKey);
    return type != info.end() && type->is_string() &&
           type->get<std::string>() == OSTCheckInCheckOutEligibleNotification;
}

// --- Screens

void AppDelegate::setTopViewController(std::unique_ptr<ViewController> screen) {
    // With the menu closed the screen is shown at once; otherwise it has to wait until the menu
    // has finished closing.
    if (isMenuClosed()) {
        showTopScreen(std::move(screen));
        return;
    }
    // std::function needs a callable that can be copied, and a lambda holding a unique_ptr cannot
    // be. The shared pointer around it makes the lambda copyable. If the callback ran twice, the
    // second run would pass an empty pointer, which showTopScreen ignores.
    auto waiting = std::make_shared<std::unique_ptr<ViewController>>(std::move(screen));
    closeMenuWithAnimation(true, [this, waiting] { showTopScreen(std::move(*waiting)); });
}

void AppDelegate::showTopScreen(std::unique_ptr<ViewController> screen) {
    if (!screen) {
        return;
    }
    // Taken before the move below, which leaves the pointer empty while the screen itself lives on
    // in its navigation controller.
    ViewController& shown = *screen;
    // This call has to come before the test of containerNotYetShown_, because
    // slidingViewController() may create the container and fill that member.
    slidingViewController().setTopViewController(std::make_unique<NavigationController>(std::move(screen)));
    Window& window = Window::shared();
    // True only for the first top screen: the container then moves into the window as its root.
    // Later screens only change what the container holds, so the window just needs the dissolve.
    if (containerNotYetShown_) {
        window.setRootViewController(std::move(containerNotYetShown_), topScreenCrossDissolveSeconds);
    } else {
        window.crossDissolve(topScreenCrossDissolveSeconds);
    }
    shown.ost_configureNavBarAppearance();
}

void AppDelegate::toggleMenu() {
    if (isMenuClosed()) {
        slidingViewController().anchorTopViewToLeftAnimated(true);
    } else {
        closeMenuWithAnimation(true, {});
    }
}

// Not a pure question: on the first call it creates the container, as every method that goes
// through slidingViewController() does.
bool AppDelegate::isMenuClosed() {
    return slidingViewController().isMenuClosed();
}

void AppDelegate::closeMenuWithAnimation(bool animated, std::function<void()> onComplete) {
    slidingViewController().resetTopViewAnimated(animated, std::move(onComplete));
}

SlidingViewController& AppDelegate::slidingViewController() {
    if (container_ == nullptr) {
        auto container = std::make_unique<SlidingViewController>(std::make_unique<NavigationController>());
        container->setUnderRightViewController(std::make_unique<OSTMenuTableViewController>());
        // The plain pointer stays valid when ownership moves to the window, since moving a
        // unique_ptr does not move the object. It relies on the window keeping this container as
        // its root from then on.
        container_ = container.get();
        containerNotYetShown_ = std::move(container);
    }
    return *container_;
}

// --- Session and start-up pieces

std::string AppDelegate::sqliteStorePath() const {
    return (AppContext::current().documentsDirectory() / "qln.sqlite").string();
}

void AppDelegate::setAuthorizationHeader() {
    auto sessionId = OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    auto authorizationType = OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
    // If either item is missing, the header is left as it was and not cleared.
    if (sessionId && authorizationType) {
        OSTWebService::shared().setAuthorizationHeaderFor(*authorizationType, *sessionId);
    }
}

void AppDelegate::handleSessionIdValidation() {
    if (OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2)) {
        Window& window = Window::shared();
        // An activation while one is still loading (the platform's permission prompt resigns and
        // reactivates the app) leaves that fetch to finish alone.
        for (ViewController* presented : window.presentedViewControllers()) {
            // Looks through everything presented, not just the topmost screen, so a loading screen
            // underneath another one is found too.
            if (dynamic_cast<OSTLoadingViewController*>(presented) != nullptr) {
                return;
            }
        }
        window.present(window.rootViewController(),
                       std::make_unique<OSTLoadingViewController>(loadingViewLocationType_), false, {});
    } else {
        // Goes through setTopViewController, so an open menu is closed before the sign-in screen
        // appears.
        setTopViewController(std::make_unique<OSTLoginTableViewController>());
    }
}

void AppDelegate::endSessionRefusedByService() {
    // Several calls may be refused together: the first ends the session, the others find none.
    if (!OSTAppStateManager::shared().isLoggedIn()) {
        return;
    }
    OSTAppStateManager::shared().clearSessionData();
    // Nothing the ended session showed stays on screen: its modal screens and alerts go with it.
    Window::shared().dismissAllPresentedViewControllers();
    setTopViewController(OSTLoginTableViewController::afterSessionEnded());
}

// The first link of a chain: the answer leads to applicationDidRegisterUserNotificationSettings,
// which asks for a device token, and the handler set in connectServices passes that token to the
// web service.
void AppDelegate::registerForNotifications() {
    localNotifications().requestAlertPermission([](bool alertsAllowed) {
        if (auto* appDelegate = installedAppDelegate()) {
            appDelegate->applicationDidRegisterUserNotificationSettings(alertsAllowed);
        }
    });
}

void AppDelegate::connectServices() {
    OSTHTTPSessionManager::sharedManager().setNetworkUnavailableHandler(
        [] { ost_presentNetworkUnavailableAlert(); });
    OSTWebService& service = OSTWebService::shared();
    service.setSignInHandler([] { OSTBeaconManager::shared().startRangingForBeacons(); });
    service.setSessionEndedHandler([] {
        if (auto* appDelegate = installedAppDelegate()) {
            appDelegate->endSessionRefusedByService();
        }
    });
    service.setCheckedInReservationHandler([](const OSTReservation& reservation) {
        OSTAppStateManager::shared().setCurrentReservation(reservation);
    });
    OSTDataFreshness& freshness = OSTDataFreshness::shared();
    freshness.setChangeHandler([] { Window::shared().setNotice(OSTDataFreshness::shared().notice()); });
    WindowReportingUrlOpener::installInCurrentContext();
    localNotifications().setDeliveryHandler([](const LocalNotification& notification) {
        if (auto* appDelegate = installedAppDelegate()) {
            appDelegate->applicationDidReceiveLocalNotification(notification);
        }
    });
    remoteNotifications().setTokenHandler([](const std::vector<uint8_t>& deviceToken) {
        if (auto* appDelegate = installedAppDelegate()) {
            appDelegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
        }
    });
}

}  // namespace ost
