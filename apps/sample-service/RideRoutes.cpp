/*
 * Answers two GET endpoints with ride estimates in JSON. Each handler checks the server token
 * first, then reads its coordinates from the query, then asks context.rides, so a caller without a
 * valid token gets a 401 before any coordinate is looked at. Problems are thrown as ServiceError
 * and turned into JSON error answers by RouteSupport::guarded().
 */
#include "RideRoutes.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

namespace {

// The token may come as the "server_token" parameter or as an "Authorization: Token ..." header.
// The app's shared client also sends its session identifier as "Authorization", so the parameter
// wins and a header without the "Token " scheme is not a token.
void requireToken(const httplib::Request& request, const RideEstimator& rides) {
    std::string token;
    if (request.has_param("server_token")) {
        // A parameter that is present but empty still wins: the header is not consulted and the
        // token stays empty, which accepts() refuses.
        token = request.get_param_value("server_token");
    } else {
        auto header = request.get_header_value("Authorization");
        if (header.rfind("Token ", 0) == 0) {
            token = header.substr(6);
        }
    }
    if (!rides.accepts(token)) {
        throw ServiceError(401, "Invalid server token.");
    }
}

double coordinate(const httplib::Request& request, const char* name, double limit) {
    if (!request.has_param(name)) {
        throw ServiceError(400, fmt::format("\"{}\" is missing.", name));
    }
    auto text = request.get_param_value(name);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 and only the
    // end check turns it away. It also reads "nan" and "inf", which is why the value must be
    // finite.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        throw ServiceError(400, fmt::format("\"{}\" must be a number from -{} to {}.", name, limit, limit));
    }
    return value;
}

RideEstimator::Position position(const httplib::Request& request, const char* latitude,
                                 const char* longitude) {
    // Braced initialisers run left to right, so a bad latitude is reported before a bad longitude.
    return {coordinate(request, latitude, 90), coordinate(request, longitude, 180)};
}

}  // namespace

void RideRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Get("/v1/estimates/time",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   requireToken(request, context.rides);
                   RouteSupport::sendJson(
                       response, context.rides.times(position(request, "start_latitude", "start_longitude")));
               }));

    server.Get("/v1/estimates/price",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   requireToken(request, context.rides);
                   auto start = position(request, "start_latitude", "start_longitude");
                   auto end = position(request, "end_latitude", "end_longitude");
                   RouteSupport::sendJson(response, context.rides.prices(start, end));
               }));
}

}  // namespace ost::sample
