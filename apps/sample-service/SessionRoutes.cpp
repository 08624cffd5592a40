#include "SessionRoutes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "BodyReader.h"
#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

namespace {

// Trims spaces and tabs and lowers the letters, so that " Smith" and "smith" share one throttle
// entry. For " Ann" first is 1 and the last letter is at 3, which gives 3 - 1 + 1 = 3 characters.
// The result serves only as a key: the store gets the text as it was sent.
std::string folded(std::string text) {
    auto first = text.find_first_not_of(" \t");
    text = first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string guestKey(const std::string& guestId) {
    return "guest:" + guestId;
}

// Whose credentials are being tried: every guest the login names, so that trying another of the
// guest's logins, or numbers for one name, goes on counting against that guest. A login that names
// no guest counts against itself.
std::vector<std::string> identitiesOf(const SampleStore& store, const std::string& type,
                                      const BodyReader& credentials) {
    std::vector<std::string> guests;
    std::string login;
    if (type == "veyra") {
        guests = store.guestsNamedByLogin(credentials.text("veyra_number"));
        login = "veyra:" + folded(credentials.text("veyra_number"));
    } else {
        guests = store.guestsNamed(credentials.text("first_name"), credentials.text("last_name"));
        login =
            "name:" + folded(credentials.text("first_name")) + "\n" + folded(credentials.text("last_name"));
    }
    if (guests.empty()) {
        return {login};
    }
    std::transform(guests.begin(), guests.end(), guests.begin(), guestKey);
    return guests;
}

void refuseWhileThrottled(ServiceContext& context, const SignInThrottle::Attempt& attempt,
                          httplib::Response& response) {
    auto wait = context.signIns.waitBefore(attempt);
    if (!wait) {
        return;
    }
    response.set_header("Retry-After", std::to_string(wait->count()));
    throw ServiceError(429, fmt::format("Too many failed sign-ins. Try again in {} seconds.", wait->count()));
}

}  // namespace

void SessionRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Post(
        "/v1/session", RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
            auto body = BodyReader::parse(request.body);
            auto type = body.text("credentials_type");
            auto credentials = body.object("credentials");
            auto deviceId = body.text("device_id");
            if (type != "veyra" && type != "confirmation") {
                throw ServiceError(400, "\"credentials_type\" must be \"veyra\" or \"confirmation\".");
            }
            SignInThrottle::Attempt attempt{identitiesOf(context.store, type, credentials),
                                            request.remote_addr};
            // While the wait lasts even the right credentials are refused, or the answer would tell
            // a guess that hit from one that missed.
            refuseWhileThrottled(context, attempt, response);
            std::optional<GuestSession> session;
            if (type == "veyra") {
                session = context.store.signInWithVeyra(credentials.text("veyra_number"),
                                                        credentials.text("password"));
            } else {
                session = context.store.signInWithConfirmation(credentials.text("first_name"),
                                                               credentials.text("last_name"),
                                                               credentials.text("confirmation_number"));
            }
            if (!session) {
                context.signIns.recordFailure(attempt);
                throw ServiceError(401, "The credentials could not be validated.");
            }
            context.signIns.recordSuccess(guestKey(session->guestId));
            auto sessionId = context.sessions.open(*session);
            if (sessionId.empty()) {
                throw ServiceError(503, "No session could be opened.");
            }
            context.activity.record("sign-in", {{"guest", session->guestId},
                                                {"credentials_type", session->authorizationType},
                                                {"device_id", deviceId}});
            RouteSupport::sendJson(response, {{"session_id", sessionId}, {"user", session->guestId}});
        }));

    server.Delete("/v1/session",
                  RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                      if (!context.sessions.close(request.get_header_value("Authorization"))) {
                          throw ServiceError(401, "Caller is not authenticated.");
                      }
                      RouteSupport::sendJson(response, {{"closed", true}});
                  }));
}

}  // namespace ost::sample
