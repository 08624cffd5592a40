#pragma once

namespace ost {

// Posted on the main queue by the application object as the app becomes active (after a cold launch
// and on every return to the foreground) and as it is about to leave the foreground. Screens that
// poll the service refresh on the first and fall silent after the second. No user information.
inline constexpr const char* OST_APPLICATION_DID_BECOME_ACTIVE_NOTIFICATION =
    "OST_APPLICATION_DID_BECOME_ACTIVE_NOTIFICATION";
inline constexpr const char* OST_APPLICATION_WILL_RESIGN_ACTIVE_NOTIFICATION =
    "OST_APPLICATION_WILL_RESIGN_ACTIVE_NOTIFICATION";

}  // namespace ost
