#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "GuestSession.h"
#include "SessionRegistry.h"

namespace ost::sample {

// Shared pieces of the route handlers: JSON answers, JSON error bodies and the session check.
class RouteSupport {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Runs the handler and turns a ServiceError into its status, and anything else into a 500, each
    // with a JSON error body, so no request can take the process down.
    static httplib::Server::Handler guarded(Handler handler);

    static void sendJson(httplib::Response& response, const nlohmann::json& body, int status = 200);
    static void sendError(httplib::Response& response, int status, const std::string& message);

    // The session named by the "Authorization" header (the bare identifier); 401 without one.
    static GuestSession requireSession(const httplib::Request& request, const SessionRegistry& sessions);
    static std::optional<GuestSession> optionalSession(const httplib::Request& request,
                                                       const SessionRegistry& sessions);
};

}  // namespace ost::sample
