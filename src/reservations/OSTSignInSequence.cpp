#include "OSTSignInSequence.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "OSTLoginTableViewController.h"
#include "OSTSessionDescription.h"

namespace ost {

void OSTSignInSequence::run(const OSTServiceCall<ViewController>& call, OSTWebService& webService,
                            std::string method, const Authenticate& authenticate, Refused refused) {
    // The web service is captured by reference and used once the answer arrives, so it has to
    // outlive the pending call. The method text and the refusal handler are held by the callbacks
    // themselves.
    authenticate(
        call.onSuccess([call, &webService, method](ViewController&, std::optional<OSTSession> session) {
            call.log(fmt::format("Successfully authenticated using {}. Details: {}", method,
                                 ost_redactedSessionDescription(session)));
            fetchReservations(call.next(), webService);
        }),
        call.onFailure([call, method, refused = std::move(refused)](ViewController& screen,
                                                                    const OSTServiceError& error,
                                                                    bool offline, int statusCode) {
            call.log(fmt::format("Error: Could not authenticate using {}. Details: {}", method, error));
            refused(screen, error, offline, statusCode);
        }));
}

void OSTSignInSequence::fetchReservations(const OSTServiceCall<ViewController>& call,
                                          OSTWebService& webService) {
    webService.fetchReservationsAndPropertiesWithRequestType(
        OSTRequestType::signIn, call.onSuccess([](ViewController&) {}),
        call.onFailure([call](ViewController&, const OSTServiceError& error, bool) {
            call.log(fmt::format("Error: Could not fetch reservations after signing in. Details: {}", error));
            OSTLoginTableViewController::showAfterFailedReservationsFetch(error);
        }),
        call.answerWanted());
}

}  // namespace ost
