/*
 * Registers the four HTTP handlers that deal with a guest's stay. Each obtains the session first,
 * hands it to the store with the segments captured from the path, and sends the store's result as
 * JSON. Check-in and check-out also read a body and add an activity entry once the store has
 * returned. The handlers hold the context by reference, so it must outlive them.
 */
#include "StayRoutes.h"

#include "BodyReader.h"
#include "RouteSupport.h"

namespace ost::sample {

void StayRoutes::install(httplib::Server& server, ServiceContext& context) {
    // Each group captures one non-empty path segment. matches[0] is the whole path, so the
    // property is matches[1] and the reservation matches[2].
    server.Get(R"(/v1/properties/([^/]+)/reservations/([^/]+)/rooms)",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.availableRooms(session, request.matches[1],
                                                                                 request.matches[2]));
               }));

    server.Post(R"(/v1/properties/([^/]+)/reservations/([^/]+)/checkin)",
                RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                    // An exception from this call ends the handler before the body is read or the
                    // store is asked to change anything.
                    auto session = RouteSupport::requireSession(request, context.sessions);
                    auto body = BodyReader::parse(request.body, true);
                    auto reservation = context.store.checkIn(session, request.matches[1], request.matches[2],
                                                             body.optionalText("room_number"));
                    context.activity.record("check-in",
                                            {{"guest", session.guestId},
                                             {"reservation_name_id", reservation["reservation_name_id"]},
                                             {"room_number", reservation["room_number"]}});
                    RouteSupport::sendJson(response, reservation);
                }));

    server.Put(R"(/v1/properties/([^/]+)/reservations/([^/]+)/checkout)",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   auto body = BodyReader::parse(request.body);
                   auto delay = body.integer("delay_minutes");
                   auto answer =
                       context.store.checkOut(session, request.matches[1], request.matches[2], delay);
                   // Logged only after checkOut has returned, so an exception there leaves no
                   // entry. A match is a sub-match rather than a string, hence str() to copy the
                   // text out for the JSON value.
                   context.activity.record("check-out", {{"guest", session.guestId},
                                                         {"reservation_name_id", request.matches[2].str()},
                                                         {"delay_minutes", delay},
                                                         {"checkout_time", answer["checkout_time"]}});
                   RouteSupport::sendJson(response, answer);
               }));

    server.Get(R"(/v1/stays/([^/]+)/folio)",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   // This path has a single group, so matches[1] is the stay here, not the
                   // property as in the routes above.
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.folio(session, request.matches[1]));
               }));
}

}  // namespace ost::sample
