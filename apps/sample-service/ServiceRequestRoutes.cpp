#include "ServiceRequestRoutes.h"

#include <charconv>
#include <string>

#include "BodyReader.h"
#include "HexText.h"
#include "LocalCalendar.h"
#include "RouteSupport.h"
#include "ServiceError.h"

namespace ost::sample {

namespace {

// Accepts whole numbers that fit in 16 bits. Parsing into an unsigned value refuses a sign, the
// end check refuses "12a", and 65536 parses but fails the range. Leading zeros pass, so "007" is
// accepted, and the caller records that text rather than the number.
bool isBeaconNumber(const std::string& text) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value <= 65535;
}

// 8-4-4-4-12 hexadecimal digits.
bool isUuid(const std::string& text) {
    // 32 digits and 4 hyphens. With the length settled first, the fixed hyphen positions below are
    // sure to exist.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each group's length plus one hyphen leads to the next position: 8, then 8 + 5 = 13, 18
        // and 23.
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !HexText::isHex(text.substr(i, 1))) {
            return false;
        }
    }
    return true;
}

// A valet ticket as the guest copied it: 1 to 32 characters, any printable ones (the app keeps what
// was typed), but no control characters, which no ticket carries and a log line should not either.
bool isValetTicketNumber(const std::string& ticket) {
    // Counted in characters, not bytes: 32 euro signs take 96 bytes in UTF-8 and still pass.
    constexpr std::size_t longestTicket = 32;
    std::size_t characters = 0;
    bool visible = false;
    for (std::size_t i = 0; i < ticket.size(); ++i) {
        // Made unsigned because char may be signed: the lead byte 0xC2 would then be -62 and be
        // taken for a control character by the test below.
        auto byte = static_cast<unsigned char>(ticket[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
        if (byte == 0xC2 && i + 1 < ticket.size() && static_cast<unsigned char>(ticket[i + 1]) <= 0x9F) {
            return false;
        }
        // For "é", the bytes C3 A9, the first gives C0 under the mask and is counted, and the
        // second gives 80 and is not, so the count is 1.
        if ((byte & 0xC0) != 0x80) {  // a continuation byte is part of the character before it
            ++characters;
        }
        // One character other than a space is enough. Empty text and text of spaces alone leave
        // this false and are refused at the end.
        visible = visible || byte != ' ';
    }
    return visible && characters <= longestTicket;
}

// The name and room the app repeats from its reservation; the stay's own are what count.
SampleStore::ClaimedContact claimedContact(const BodyReader& body) {
    return {body.optionalText("guest_name"), body.optionalText("guest_room_num")};
}

}  // namespace

void ServiceRequestRoutes::install(httplib::Server& server, ServiceContext& context) {
    server.Get(R"(/v1/properties/([^/]+)/items)",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(response, context.store.catalogue(request.matches[1]));
               }));

    server.Post(R"(/v1/properties/([^/]+)/stays/([^/]+)/items)",
                RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                    auto session = RouteSupport::requireSession(request, context.sessions);
                    auto body = BodyReader::parse(request.body);
                    auto itemCode = body.text("item_code");
                    auto quantity = body.integer("order_quantity");
                    auto comments = body.text("comments");
                    RouteSupport::sendJson(
                        response,
                        context.store.requestItem(session, request.matches[1], request.matches[2], itemCode,
                                                  quantity, comments),
                        201);
                }));

    server.Get(R"(/v1/properties/([^/]+)/stays/([^/]+)/items)",
               RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                   auto session = RouteSupport::requireSession(request, context.sessions);
                   RouteSupport::sendJson(
                       response, context.store.itemRequests(session, request.matches[1], request.matches[2]));
               }));

    server.Post(
        R"(/v1/properties/([^/]+)/valet_requests)",
        RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
            auto session = RouteSupport::requireSession(request, context.sessions);
            auto body = BodyReader::parse(request.body);
            auto ticket = body.text("valet_number");
            auto claimed = claimedContact(body);
            std::string code = request.matches[1];
            auto property = context.store.hotelServiceFor(session, code, "valet_service_enabled");
            auto contact = context.store.contactFor(session, code, claimed, SampleStore::RoomNeed::optional);
            if (!isValetTicketNumber(ticket)) {
                throw ServiceError(422, "The valet stand has issued no such ticket number.");
            }
            context.activity.record("valet request", {{"guest", session.guestId},
                                                      {"tessel_code", code},
                                                      {"valet_number", ticket},
                                                      {"guest_name", contact.guestName},
                                                      {"guest_room_num", contact.roomNumber.value_or("")}});
            RouteSupport::sendJson(response,
                                   {{"status", "REQUESTED"},
                                    {"valet_number", ticket},
                                    {"estimated_minutes", property.value("valet_response_time_minutes", 0)}},
                                   201);
        }));

    server.Post(
        R"(/v1/properties/([^/]+)/luggage_requests)",
        RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
            auto session = RouteSupport::requireSession(request, context.sessions);
            auto body = BodyReader::parse(request.body);
            auto claimed = claimedContact(body);
            auto instructions = body.text("instructions");
            std::string code = request.matches[1];
            auto property = context.store.hotelServiceFor(session, code, "luggage_assistance_enabled");
            auto contact = context.store.contactFor(session, code, claimed, SampleStore::RoomNeed::required);
            int minutes = property.value("luggage_response_time_minutes", 0);
            auto pickup = LocalCalendar::momentText(
                context.store.luggagePickupTime(session, code, contact.roomNumber, minutes));
            context.activity.record("luggage request", {{"guest", session.guestId},
                                                        {"tessel_code", code},
                                                        {"guest_name", contact.guestName},
                                                        {"guest_room_num", contact.roomNumber.value_or("")},
                                                        {"instructions", instructions},
                                                        {"pickup_time", pickup}});
            RouteSupport::sendJson(
                response, {{"status", "REQUESTED"}, {"estimated_minutes", minutes}, {"pickup_time", pickup}},
                201);
        }));

    server.Post(
        R"(/v1/properties/([^/]+)/taxi_requests)",
        RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
            auto session = RouteSupport::requireSession(request, context.sessions);
            auto body = BodyReader::parse(request.body);
            auto claimed = claimedContact(body);
            auto pickupText = body.text("pickup_time");
            std::string code = request.matches[1];
            context.store.requireStayForTaxi(session, code);
            auto contact = context.store.contactFor(session, code, claimed, SampleStore::RoomNeed::optional);
            auto pickup = LocalCalendar::parseWithOffset(pickupText);
            if (!pickup) {
                throw ServiceError(422, "\"pickup_time\" must be a date and time with its offset.");
            }
            if (pickup->minuteOfHour % 15 != 0 || pickup->second != 0) {
                throw ServiceError(422, "Taxis are booked on the quarter hour.");
            }
            if (pickup->moment < context.store.now()) {
                throw ServiceError(422, "The pick-up time has passed.");
            }
            auto pickupAt = LocalCalendar::momentText(pickup->moment);
            context.store.bookTaxi(session, code, pickup->moment);
            context.activity.record("taxi request", {{"guest", session.guestId},
                                                     {"tessel_code", code},
                                                     {"guest_name", contact.guestName},
                                                     {"guest_room_num", contact.roomNumber.value_or("")},
                                                     {"pickup_time", pickupAt}});
            RouteSupport::sendJson(response, {{"status", "REQUESTED"}, {"pickup_time", pickupAt}}, 201);
        }));

    server.Post("/v1/ibeacons/detect",
                RouteSupport::guarded(context, [&context](const auto& request, auto& response) {
                    auto session = RouteSupport::requireSession(request, context.sessions);
                    auto body = BodyReader::parse(request.body);
                    auto uuid = body.text("UUID");
                    auto major = body.text("major");
                    auto minor = body.text("minor");
                    if (!isUuid(uuid)) {
                        throw ServiceError(422, "\"UUID\" must be a UUID.");
                    }
                    if (!isBeaconNumber(major) || !isBeaconNumber(minor)) {
                        throw ServiceError(422,
                                           "\"major\" and \"minor\" must be whole numbers from 0 to 65535.");
                    }
                    context.activity.record(
                        "beacon detection",
                        {{"guest", session.guestId}, {"UUID", uuid}, {"major", major}, {"minor", minor}});
                    RouteSupport::sendJson(response, {{"recorded", true}});
                }));
}

}  // namespace ost::sample
