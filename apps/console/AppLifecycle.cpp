#include "AppLifecycle.h"

#include "StandInAppDelegate.h"
#include "platform/AppContext.h"
#include "platform/InProcessLocalNotifications.h"
#include "ui/AppDelegateInterface.h"

namespace ost::console {

AppLifecycle::AppLifecycle() = default;
AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::launch() {
    delegate_ = std::make_shared<StandInAppDelegate>();
    AppContext::current().install<AppDelegateInterface>(delegate_);
    delegate_->didFinishLaunching();
    AppContext::current().service<LocalNotifications, InProcessLocalNotifications>().setDeliveryHandler(
        [this](const LocalNotification& notification) { receiveLocalNotification(notification); });
    becomeActive();
}

void AppLifecycle::becomeActive() {
    active_ = true;
    delegate_->didBecomeActive();
}

void AppLifecycle::resignActive() {
    active_ = false;
}

void AppLifecycle::receiveLocalNotification(const LocalNotification& /*notification*/) {}

}  // namespace ost::console
