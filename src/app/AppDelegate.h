#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"
#include "service/OSTRequestType.h"
#include "ui/AppDelegateInterface.h"
#include "ui/SlidingViewController.h"

namespace ost {

class Window;

// The application object: turns the platform's lifecycle events into the start-up sequence, the
// refresh on every activation and the reaction to reminders, and owns the side-menu container in
// which every top-level screen is shown. Front ends install their platform services in the context
// (reachability, notifications, location, URL opener), then create it with shared() and forward the
// platform's events to it; screens reach it through ost_appDelegate().
class AppDelegate final : public AppDelegateInterface {
  public:
    // The request type of the loading screen after a cold launch, and after a return to the foreground.
    static constexpr OSTRequestType coldLaunchRequestType = OSTRequestType::coldLaunch;
    static constexpr OSTRequestType foregroundRequestType = OSTRequestType::foreground;
    static constexpr double topScreenCrossDissolveSeconds = 0.3;

    AppDelegate();
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The one application object of the current context, installed as its AppDelegateInterface.
    static AppDelegate& shared();

    // --- Lifecycle events, on the main queue

    // The start-up sequence; true, as the platform expects.
    bool applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationWillTerminate() {}
    // The guest answered the notification permission request: register for remote notifications
    // whatever the answer.
    void applicationDidRegisterUserNotificationSettings(bool alertsAllowed);
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken);
    void applicationDidReceiveLocalNotification(const LocalNotification& notification);

    static bool isCheckInCheckOutEligibleNotification(const LocalNotification& notification);

    // --- Screens

    void setTopViewController(std::unique_ptr<ViewController> screen) override;
    void toggleMenu() override;
    bool isMenuClosed() override;
    void closeMenuWithAnimation(bool animated, std::function<void()> onComplete) override;
    SlidingViewController& slidingViewController() override;

    // --- Session and start-up pieces

    // "qln.sqlite" in the documents folder.
    std::string sqliteStorePath() const;
    // Restores the "Authorization" header from the keychain when both session items are stored.
    void setAuthorizationHeader();
    // With a stored session, the loading screen over the root; without one, a new sign-in screen.
    void handleSessionIdValidation();
    // Asks for permission to show alerts (alerts only, no categories).
    void registerForNotifications();

    OSTRequestType loadingViewLocationType() const { return loadingViewLocationType_; }

    // The service refused the session on some call: the phone forgets it as at sign-out, and the
    // guest is asked to sign in again.
    void endSessionRefusedByService();

  private:
    void connectServices();
    void showTopScreen(std::unique_ptr<ViewController> screen);

    SlidingViewController* container_ = nullptr;
    // The container until the first top screen puts it into the window.
    std::unique_ptr<SlidingViewController> containerNotYetShown_;
    OSTRequestType loadingViewLocationType_ = coldLaunchRequestType;
    bool launched_ = false;
};

}  // namespace ost
