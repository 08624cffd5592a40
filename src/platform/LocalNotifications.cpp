/*
 * Looks up the current context's notification service, naming the in-memory class as its default.
 */
#include "LocalNotifications.h"

#include "AppContext.h"
#include "InProcessLocalNotifications.h"

namespace ost {

LocalNotifications& LocalNotifications::shared() {
    return AppContext::current().service<LocalNotifications, InProcessLocalNotifications>();
}

}  // namespace ost
