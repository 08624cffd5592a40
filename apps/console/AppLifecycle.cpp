/*
 * Passes lifecycle events on to the shared app delegate and keeps the active flag, by which
 * terminate resigns first when the app is still active.
 */
#include "AppLifecycle.h"

#include "app/AppDelegate.h"

namespace ost::console {

void AppLifecycle::launch() {
    AppDelegate::shared().applicationDidFinishLaunching();
    becomeActive();
}

void AppLifecycle::becomeActive() {
    active_ = true;
    AppDelegate::shared().applicationDidBecomeActive();
}

void AppLifecycle::resignActive() {
    active_ = false;
    AppDelegate::shared().applicationWillResignActive();
}

void AppLifecycle::terminate() {
    if (active_) {
        resignActive();
    }
    AppDelegate::shared().applicationWillTerminate();
}

}  // namespace ost::console
