/*
 * Registers the guest's JSON routes on the server, with each handler wrapped by
 * RouteSupport::guarded. The lambdas hold the context by reference, so it must outlive the
 * server's use of the routes. Where a session is required it is resolved first, before the body is
 * parsed; then the store is called and its result is sent as JSON. A failed check throws
 * ServiceError with a status and message and leaves the response untouched. Device registration is
 * the one route that also works without a session.
 */
#include "GuestRoutes.h"

#include <fmt/format.h>

#include "BodyReader.h"
#include "HexText.h"
#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

namespace {

// Counted in characters, not bytes: 512 hexadecimal digits stand for 256 bytes.
constexpr std::size_t longestDeviceToken = 512;
constexpr std::size_t longestDeviceType = 32;

}  // namespace

void GuestRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Get("/v1/reservations",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.reservations(session));
               }));

    server.Post("/v1/properties/search",
                RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                    // Called for its check alone: the result is dropped because the search depends
                    // on the codes and not on who asks.
                    RouteSupport::requireSession(request, context.sessions);
                    auto body = BodyReader::parse(request.body);
                    if (body.text("search_type") != "tessel_code") {
                        throw ServiceError(400, "\"search_type\" must be \"tessel_code\".");
                    }
                    auto codes = body.object("criteria").textList("tessel_codes");
                    RouteSupport::sendJson(response, context.store.properties(codes));
                }));

    server.Get("/v1/vy/summary",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.account(session));
               }));

    server.Get("/v1/notifications/preferences",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.notificationPreferences(session));
               }));

    server.Put("/v1/notifications/preferences",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   auto body = BodyReader::parse(request.body);
                   // Both the record and the answer are built from what the store returns, not
                   // from the body the client sent.
                   auto preferences = context.store.setNotificationPreferences(session, body.json());
                   // A separate copy, because the guest identifier belongs in the activity record
                   // but must not appear in the answer below.
                   auto recorded = preferences;
                   recorded["guest"] = session.guestId;
                   context.activity.record("notification preferences", recorded);
                   RouteSupport::sendJson(response, preferences);
               }));

    // The app registers its device token at start-up, possibly before anyone has signed in.
    server.Post("/v1/notifications/registration",
                RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                    auto body = BodyReader::parse(request.body);
                    auto deviceType = body.text("device_type");
                    auto token = body.text("device_token");
                    if (deviceType.empty() || deviceType.size() > longestDeviceType) {
                        throw ServiceError(422, fmt::format("\"device_type\" must be 1 to {} characters.",
                                                            longestDeviceType));
                    }
                    // The empty test is needed because isHex accepts empty text. An odd length is
                    // refused since a byte takes two digits: "abc" fails on its length, "abcg" on
                    // its last character.
                    if (token.empty() || token.size() > longestDeviceToken || token.size() % 2 != 0 ||
                        !HexText::isHex(token)) {
                        throw ServiceError(422, "\"device_token\" must be hexadecimal text.");
                    }
                    auto session = RouteSupport::optionalSession(request, context.sessions);
                    // Empty text marks a device enrolled before sign-in; the same value goes to
                    // the device list and to the activity record.
                    std::string guest = session ? session->guestId : "";
                    // Whether an earlier entry was replaced is noted in the activity record only;
                    // the client gets the same answer either way.
                    bool replaced = context.devices.enroll(token, {deviceType, guest});
                    context.activity.record("device registration", {{"device_type", deviceType},
                                                                    {"device_token", token},
                                                                    {"guest", guest},
                                                                    {"replaced", replaced}});
                    RouteSupport::sendJson(response, {{"registered", true}});
                }));
}

}  // namespace ost::sample
