#include "SampleServer.h"

#include <fmt/format.h>

#include "GuestRoutes.h"
#include "MediaRoutes.h"
#include "RideRoutes.h"
#include "RouteSupport.h"
#include "ServiceRequestRoutes.h"
#include "SessionRoutes.h"
#include "StayRoutes.h"
#include "TestClockRoutes.h"

namespace ost::sample {

namespace {

constexpr std::size_t largestBody = 64 * 1024;

}  // namespace

SampleServer::SampleServer(const ServiceClock& clock, DemoData data)
    : rides_(data.rideServerToken, data.rideProducts),
      store_(std::move(data), clock),
      context_{store_, sessions_, activity_, rides_} {
    server_.set_payload_max_length(largestBody);
    server_.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
        RouteSupport::sendJson(response, {{"status", "ok"}});
    });
    SessionRoutes::install(server_, context_);
    GuestRoutes::install(server_, context_);
    StayRoutes::install(server_, context_);
    ServiceRequestRoutes::install(server_, context_);
    RideRoutes::install(server_, context_);
    // Statuses httplib sets itself (no route, body too large, unreadable request) get a JSON body too.
    server_.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            std::string message = response.status == 404   ? "No such endpoint."
                                  : response.status == 413 ? "The request body is too large."
                                                           : "The request could not be handled.";
            RouteSupport::sendError(response, response.status, message);
            return httplib::Server::HandlerResponse::Handled;
        }));
}

void SampleServer::enableTestClock(ServiceClock& clock) {
    TestClockRoutes::install(server_, clock);
}

SampleServer::~SampleServer() {
    stop();
}

int SampleServer::bind(const std::string& host, int port) {
    if (port == 0) {
        return server_.bind_to_any_port(host);
    }
    return server_.bind_to_port(host, port) ? port : -1;
}

void SampleServer::serveMedia(const std::filesystem::path& folder) {
    MediaRoutes::install(server_, folder);
}

bool SampleServer::run() {
    return server_.listen_after_bind();
}

void SampleServer::stop() {
    server_.stop();
}

void SampleServer::enableFaultInjection() {
    faults_.install(server_);
}

void SampleServer::setRequestLogger(std::function<void(const std::string&)> logger) {
    server_.set_logger(
        [logger = std::move(logger)](const httplib::Request& request, const httplib::Response& response) {
            logger(fmt::format("{} {} {}", request.method, request.path, response.status));
        });
}

}  // namespace ost::sample
