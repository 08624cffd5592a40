#include "StayRoutes.h"

#include "BodyReader.h"
#include "RouteSupport.h"

namespace ost::sample {

void StayRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Get(R"(/v1/properties/([^/]+)/reservations/([^/]+)/rooms)",
               RouteSupport::guarded([&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.availableRooms(session, request.matches[1],
                                                                                 request.matches[2]));
               }));

    server.Post(R"(/v1/properties/([^/]+)/reservations/([^/]+)/checkin)",
                RouteSupport::guarded([&context](const auto& request, auto& response) {
                    auto session = RouteSupport::requireSession(request, context.sessions);
                    auto body = BodyReader::parse(request.body, true);
                    RouteSupport::sendJson(
                        response, context.store.checkIn(session, request.matches[1], request.matches[2],
                                                        body.optionalText("room_number")));
                }));

    server.Put(R"(/v1/properties/([^/]+)/reservations/([^/]+)/checkout)",
               RouteSupport::guarded([&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   auto body = BodyReader::parse(request.body);
                   RouteSupport::sendJson(
                       response, context.store.checkOut(session, request.matches[1], request.matches[2],
                                                        body.integer("delay_minutes")));
               }));

    server.Get(R"(/v1/stays/([^/]+)/folio)",
               RouteSupport::guarded([&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.folio(session, request.matches[1]));
               }));
}

}  // namespace ost::sample
