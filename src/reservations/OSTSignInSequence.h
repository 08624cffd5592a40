#pragma once

#include <functional>
#include <string>

#include "service/OSTWebService.h"
#include "ui/OSTServiceCall.h"

namespace ost {

// Signing in, from either sign-in screen: the credentials go to the service and, once it accepts
// them, the guest's reservations and properties are fetched under the same progress HUD (the app
// flow then shows them). When that fetch fails the sign-in screen comes back with an alert. The
// screen says how it signs in and what it tells the guest when the service refuses.
class OSTSignInSequence {
  public:
    // Sends the guest's credentials with the two callbacks it is given.
    using Authenticate = std::function<void(OSTWebService::SessionSuccess, OSTWebService::LongFailure)>;
    using Refused = std::function<void(ViewController& screen, const OSTServiceError& error, bool offline,
                                       int statusCode)>;

    // `method` ends the debug lines' "authenticated using ...": what the guest signed in with.
    static void run(const OSTServiceCall<ViewController>& call, OSTWebService& webService, std::string method,
                    const Authenticate& authenticate, Refused refused);

  private:
    static void fetchReservations(const OSTServiceCall<ViewController>& call, OSTWebService& webService);
};

}  // namespace ost
