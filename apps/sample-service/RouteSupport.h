#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>

#include "GuestSession.h"
#include "ServiceContext.h"
#include "SessionRegistry.h"

namespace ost::sample {

// Shared pieces of the route handlers: JSON answers, JSON error bodies and the session check.
class RouteSupport {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // The largest request body any route takes.
    static constexpr std::size_t largestBody = 64 * 1024;

    // Runs the handler and turns a ServiceError into its status, and anything else into a 500, each
    // with a JSON error body, so no request can take the process down. Picture paths in the answer
    // become full addresses on the context's public address.
    static httplib::Server::Handler guarded(const ServiceContext& context, Handler handler);
    // The same for routes whose answers carry no pictures.
    static httplib::Server::Handler guarded(Handler handler);

    static void sendJson(httplib::Response& response, const nlohmann::json& body, int status = 200);
    static void sendError(httplib::Response& response, int status, const std::string& message);

    // The session named by the "Authorization" header (the bare identifier); 401 without one.
    static GuestSession requireSession(const httplib::Request& request, SessionRegistry& sessions);
    static std::optional<GuestSession> optionalSession(const httplib::Request& request,
                                                       SessionRegistry& sessions);
};

}  // namespace ost::sample
