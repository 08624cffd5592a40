#include "OSTValetTicketNumbers.h"

#include "platform/AppContext.h"
#include "platform/Preferences.h"
#include "service/OSTSessionManager.h"

namespace ost {

namespace {

// The stored map, or an empty one when there is none or it is not a map of texts.
nlohmann::json storedMap() {
    auto stored = AppContext::current().preferences().objectForKey(OST_VALET_SERVICE_TICKET_NUMBER_HASHES);
    // Falling back to an empty object matters to setTicketNumber, since the JSON library throws
    // when a text key is set on, say, an array.
    return stored && stored->is_object() ? *stored : nlohmann::json::object();
}

}  // namespace

std::optional<std::string> OSTValetTicketNumbers::ticketNumberForReservationNameId(
    const std::string& reservationNameId) {
    nlohmann::json map = storedMap();
    auto entry = map.find(reservationNameId);
    // An entry that is not a text counts as no number, because get<std::string>() would throw on
    // it.
    if (entry == map.end() || !entry->is_string()) {
        return std::nullopt;
    }
    return entry->get<std::string>();
}

void OSTValetTicketNumbers::setTicketNumber(const std::string& ticketNumber,
                                            const std::string& reservationNameId) {
    nlohmann::json map = storedMap();
    if (!ticketNumber.empty()) {
        map[reservationNameId] = ticketNumber;
    } else {
        // Erasing a key that is not there does nothing.
        map.erase(reservationNameId);
    }
    Preferences& preferences = AppContext::current().preferences();
    preferences.setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, std::move(map));
    preferences.synchronize();
}

std::string OSTValetTicketNumbers::trimmed(const std::string& typed) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::size_t first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
}

}  // namespace ost
