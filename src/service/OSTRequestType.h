#pragma once

namespace ost {

// Why the reservations and properties are fetched. It travels with the "reservations fetched"
// notification as its number ("requestType"), and the app flow picks the screen to show by it.
enum class OSTRequestType : int {
    foreground = 0,        // the app came back to the foreground
    signIn = 1,            // the guest has just signed in
    menuReservations = 2,  // the side menu's "Reservations" row
    coldLaunch = 3,        // the app started with a stored session
};

}  // namespace ost
