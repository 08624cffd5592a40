/*
 * Looks the service up in the current app context on each call, keeping no state here.
 */
#include "RemoteNotifications.h"

#include "AppContext.h"
#include "FixedTokenRemoteNotifications.h"

namespace ost {

RemoteNotifications& RemoteNotifications::shared() {
    return AppContext::current().service<RemoteNotifications, FixedTokenRemoteNotifications>();
}

}  // namespace ost
