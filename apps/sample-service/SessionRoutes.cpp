#include "SessionRoutes.h"

#include "BodyReader.h"
#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

void SessionRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Post(
        "/v1/session", RouteSupport::guarded([&context](const auto& request, auto& response) {
            auto body = BodyReader::parse(request.body);
            auto type = body.text("credentials_type");
            auto credentials = body.object("credentials");
            auto deviceId = body.text("device_id");
            std::optional<GuestSession> session;
            if (type == "veyra") {
                session = context.store.signInWithVeyra(credentials.text("veyra_number"),
                                                        credentials.text("password"));
            } else if (type == "confirmation") {
                session = context.store.signInWithConfirmation(credentials.text("first_name"),
                                                               credentials.text("last_name"),
                                                               credentials.text("confirmation_number"));
            } else {
                throw ServiceError(400, "\"credentials_type\" must be \"veyra\" or \"confirmation\".");
            }
            if (!session) {
                throw ServiceError(401, "The credentials could not be validated.");
            }
            auto sessionId = context.sessions.open(*session);
            if (sessionId.empty()) {
                throw ServiceError(503, "No session could be opened.");
            }
            context.activity.record("sign-in", {{"guest", session->guestId},
                                                {"credentials_type", session->authorizationType},
                                                {"device_id", deviceId}});
            RouteSupport::sendJson(response, {{"session_id", sessionId}, {"user", session->guestId}});
        }));

    server.Delete("/v1/session", RouteSupport::guarded([&context](const auto& request, auto& response) {
                      if (!context.sessions.close(request.get_header_value("Authorization"))) {
                          throw ServiceError(401, "Caller is not authenticated.");
                      }
                      RouteSupport::sendJson(response, {{"closed", true}});
                  }));
}

}  // namespace ost::sample
