#include "RequestGuards.h"

#include "GuardedHttpServer.h"
#include "MessageFraming.h"
#include "RouteSupport.h"

namespace ost::sample {

bool RequestGuards::refuse(const httplib::Request& request, httplib::Response& response) {
    if (auto fault = MessageFraming::faultOf(request)) {
        // Where this request ends is unsure, so nothing after it on the connection is served.
        GuardedHttpServer::closeConnectionAfterAnswer();
        RouteSupport::sendError(response, 400, *fault);
        return true;
    }
    if (request.has_header("Content-Encoding") &&
        request.get_header_value("Content-Encoding") != "identity") {
        GuardedHttpServer::closeConnectionAfterAnswer();
        RouteSupport::sendError(response, 415, "Request bodies must not be compressed.");
        return true;
    }
    if (request.ranges.size() > 1) {
        // httplib would cut even this answer into the ranges asked for. The request is the library's
        // own object, handed over as constant only by convention.
        const_cast<httplib::Request&>(request).ranges.clear();
        RouteSupport::sendError(response, 416, "Only one byte range may be asked for.");
        return true;
    }
    return false;
}

}  // namespace ost::sample
