/*
 * Wires the shared state, the routes and the error answers onto one HTTP server. A request first
 * passes the pre-routing handler, then its route, and an answer with an error status goes through
 * the error handler, which fills in a JSON body where none was written. Routes reach the state
 * through context_, so it has to live as long as requests are served. bind() has to succeed before
 * run(), which serves until stop().
 */
#include "SampleServer.h"

#include <fmt/format.h>

#include "GuestRoutes.h"
#include "MediaRoutes.h"
#include "RequestGuards.h"
#include "RideRoutes.h"
#include "RouteSupport.h"
#include "ServiceRequestRoutes.h"
#include "SessionRoutes.h"
#include "StayRoutes.h"
#include "TestClockRoutes.h"

namespace ost::sample {

namespace {

bool bindsEveryAddress(const std::string& host) {
    return host == "0.0.0.0" || host == "::" || host == "[::]" || host.empty();
}

}  // namespace

// Members are built in the order the header declares them, not the order written here; rides_ has
// to stay ahead of store_, whose initialiser moves the data away.
SampleServer::SampleServer(const ServiceClock& clock, DemoData data)
    : rides_(data.rideServerToken, data.rideProducts),
      store_(std::move(data), clock),
      sessions_(clock),
      signIns_(clock),
      context_{store_, sessions_, activity_, rides_, signIns_, devices_, publicAddress_} {
    server_.setLargestBody(RouteSupport::largestBody);
    // refuse() goes first, and a request it answers never reaches fault injection. A Handled
    // result keeps httplib from looking for a route.
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        bool answered =
            RequestGuards::refuse(request, response) || (faultsEnabled_ && faults_.answer(request, response));
        return answered ? httplib::Server::HandlerResponse::Handled
                        : httplib::Server::HandlerResponse::Unhandled;
    });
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
            // A chunked body cut off at the bound reads as a broken request to httplib.
            if (GuardedHttpServer::servingOversizedBody()) {
                response.status = 413;
                response.body.clear();
            }
            // The rest of a body too large may still be on its way; it is not read.
            if (response.status == 413) {
                GuardedHttpServer::closeConnectionAfterAnswer();
            }
            // The flag may have been set just above or earlier by guarded(), so it is read after
            // both had their chance.
            if (GuardedHttpServer::closingAfterAnswer()) {
                response.set_header("Connection", "close");
            }
            // Errors already written by guarded() have a body and are left as they are.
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
    int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    if (bound > 0 && publicAddress_.empty() && !bindsEveryAddress(host)) {
        bool ipv6 = host.find(':') != std::string::npos && host.front() != '[';
        publicAddress_ = fmt::format("http://{}:{}", ipv6 ? "[" + host + "]" : host, bound);
    }
    return bound;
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
    // The flag goes up after the route is installed; it is atomic since request threads read it.
    faultsEnabled_ = true;
}

void SampleServer::setRequestLogger(std::function<void(const std::string&)> logger) {
    server_.set_logger(
        [logger = std::move(logger)](const httplib::Request& request, const httplib::Response& response) {
            // request.path comes without the query, whereas request.target would include it.
            logger(fmt::format("{} {} {}", request.method, request.path, response.status));
        });
}

}  // namespace ost::sample
