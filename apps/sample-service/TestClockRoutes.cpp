/*
 * Installs the route that moves the shared service clock on and answers with the time read back
 * after the move.
 */
#include "TestClockRoutes.h"

#include <chrono>

#include "BodyReader.h"
#include "LocalCalendar.h"
#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

void TestClockRoutes::install(httplib::Server& server, ServiceClock& clock) {
    server.Post("/test/clock",
                RouteSupport::guarded([&clock](const httplib::Request& request, httplib::Response& response) {
                    auto body = BodyReader::parse(request.body);
                    int seconds = body.integer("advance_seconds");
                    // Both ends are allowed: 0 passes, and so does 2592000, the full 30 days.
                    // Throwing before advance() means a refused value leaves the clock as it was.
                    if (seconds < 0 || seconds > longestAdvanceSeconds) {
                        throw ServiceError(422, "\"advance_seconds\" must lie between 0 and 30 days.");
                    }
                    clock.advance(std::chrono::seconds(seconds));
                    RouteSupport::sendJson(response, {{"now", LocalCalendar::momentText(clock.now())}});
                }));
}

}  // namespace ost::sample
