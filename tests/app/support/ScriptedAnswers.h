/*
 * Builds reservation and hotel records as JSON and registers them as the answers of a scripted
 * server, so a test can give the app chosen data without the sample service.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/TestHttpServer.h"

namespace ost::test {

// Answers of the chain's service in its wire format, for scripted servers.

inline nlohmann::json reservationJson(const std::string& reservationId, const std::string& tesselCode,
                                      const std::string& status, bool checkedIn) {
    // Name ID and confirmation number are derived from the ID, so distinct IDs give distinct
    // records: "12" yields "name-12" and "912". The dates are fixed, and the two nights match 5 to
    // 7 March.
    return {{"reservation_id", reservationId},
            {"reservation_name_id", "name-" + reservationId},
            {"tessel_code", tesselCode},
            {"confirmation_number", "9" + reservationId},
            {"guest_name", "Mara Quill"},
            {"checkin_date", "2015-03-05"},
            {"checkout_date", "2015-03-07"},
            {"num_nights", 2},
            {"status", status},
            {"is_checked_in", checkedIn}};
}

inline nlohmann::json propertyJson(const std::string& tesselCode, const std::string& name) {
    return {{"tessel_code", tesselCode}, {"property_name", name}, {"city", "Portland"}, {"state", "ME"}};
}

// GET /v1/reservations and POST /v1/properties/search answering with these records.
inline void scriptReservationsAndProperties(TestHttpServer& server, const nlohmann::json& reservations,
                                            const nlohmann::json& properties) {
    // The records are turned into text here, so later changes to the JSON values do not reach the
    // server unless this is called again.
    server.on("GET", "/v1/reservations", TestHttpServer::Response{200, reservations.dump()});
    server.on("POST", "/v1/properties/search", TestHttpServer::Response{200, properties.dump()});
}

}  // namespace ost::test
