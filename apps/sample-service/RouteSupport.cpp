/*
 * Wraps route handlers so that whatever they throw becomes a JSON answer, and looks up the
 * caller's session. The two guarded() forms nest: the one with a context adds the address
 * rewriting to the handler and passes the result to the plain one, which holds the size check and
 * the catch blocks. Error answers are built by sendError() on top of sendJson().
 */
#include "RouteSupport.h"

#include "GuardedHttpServer.h"
#include "MediaRoutes.h"
#include "ServiceError.h"

namespace ost::sample {

httplib::Server::Handler RouteSupport::guarded(const ServiceContext& context, Handler handler) {
    return guarded([&context, handler = std::move(handler)](const auto& request, auto& response) {
        handler(request, response);
        // Reached only if the handler returns; a throw skips it, and a failure in the rewriting
        // itself is caught by the outer wrapper.
        MediaRoutes::rewriteAddresses(request, response, context.publicAddress);
    });
}

httplib::Server::Handler RouteSupport::guarded(Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
            // A chunked body is only bounded on the wire, where its framing counts too.
            if (request.body.size() > largestBody) {
                GuardedHttpServer::closeConnectionAfterAnswer();
                throw ServiceError(413, "The request body is too large.");
            }
            handler(request, response);
        } catch (const ServiceError& error) {
            sendError(response, error.status(), error.what());
        } catch (...) {
            sendError(response, 500, "The service could not handle this request.");
        }
    };
}

void RouteSupport::sendJson(httplib::Response& response, const nlohmann::json& body, int status) {
    response.status = status;
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would make dump() throw,
    // even while an error answer is being built.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json");
}

void RouteSupport::sendError(httplib::Response& response, int status, const std::string& message) {
    sendJson(response, {{"error", message}, {"status", status}}, status);
}

std::optional<GuestSession> RouteSupport::optionalSession(const httplib::Request& request,
                                                          SessionRegistry& sessions) {
    if (!request.has_header("Authorization")) {
        return std::nullopt;
    }
    return sessions.find(request.get_header_value("Authorization"));
}

GuestSession RouteSupport::requireSession(const httplib::Request& request, SessionRegistry& sessions) {
    // A missing header and an identifier the registry does not find end in the same 401.
    auto session = optionalSession(request, sessions);
    if (!session) {
        throw ServiceError(401, "Caller is not authenticated.");
    }
    return *session;
}

}  // namespace ost::sample
