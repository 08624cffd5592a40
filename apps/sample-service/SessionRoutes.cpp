/*
 * Signs guests in and out. A sign-in is checked for form, then against the throttle, and only then
 * are the credentials tried. A failure is counted against the identity and the address, while a
 * success is reported to the throttle before the session is opened. The session's identifier goes
 * back to the client, which sends it in the Authorization header to sign out.
 */
#include "SessionRoutes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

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

// Whose credentials are being tried: the login for a member, the name for a confirmation number, so
// that guessing numbers for one name is slowed down however many numbers are tried.
std::string identityOf(const std::string& type, const BodyReader& credentials) {
    if (type == "veyra") {
        return "veyra:" + folded(credentials.text("veyra_number"));
    }
    // The line break keeps the two names apart: without it "ann" "alee" and "anna" "lee" would
    // share one entry. The prefix likewise separates names from logins.
    return "name:" + folded(credentials.text("first_name")) + "\n" + folded(credentials.text("last_name"));
}

void refuseWhileThrottled(ServiceContext& context, const std::string& identity, const std::string& address,
                          httplib::Response& response) {
    auto wait = context.signIns.waitBefore(identity, address);
    if (!wait) {
        return;
    }
    // Set before the throw because the exception carries only a status and a message.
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
            // Must come before identityOf, which treats whatever is not "veyra" as a confirmation.
            if (type != "veyra" && type != "confirmation") {
                throw ServiceError(400, "\"credentials_type\" must be \"veyra\" or \"confirmation\".");
            }
            auto identity = identityOf(type, credentials);
            // While the wait lasts even the right credentials are refused, or the answer would tell
            // a guess that hit from one that missed.
            refuseWhileThrottled(context, identity, request.remote_addr, response);
            std::optional<GuestSession> session;
            if (type == "veyra") {
                session = context.store.signInWithVeyra(credentials.text("veyra_number"),
                                                        credentials.text("password"));
            } else {
                session = context.store.signInWithConfirmation(credentials.text("first_name"),
                                                               credentials.text("last_name"),
                                                               credentials.text("confirmation_number"));
            }
            // One message for every mismatch, so the answer does not tell which part was wrong.
            if (!session) {
                context.signIns.recordFailure(identity, request.remote_addr);
                throw ServiceError(401, "The credentials could not be validated.");
            }
            context.signIns.recordSuccess(identity);
            auto sessionId = context.sessions.open(*session);
            // An empty identifier means the system had no random bytes, so nothing was stored and
            // there is no session to hand out.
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
                      // The header holds the bare identifier, with no scheme before it. A missing
                      // header reads as empty text, which is no session's key, and so ends in the
                      // same 401 as an unknown or expired session.
                      if (!context.sessions.close(request.get_header_value("Authorization"))) {
                          throw ServiceError(401, "Caller is not authenticated.");
                      }
                      RouteSupport::sendJson(response, {{"closed", true}});
                  }));
}

}  // namespace ost::sample
