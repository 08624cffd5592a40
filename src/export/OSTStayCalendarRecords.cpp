#include "OSTStayCalendarRecords.h"

#include <nlohmann/json.hpp>

#include "platform/AppContext.h"

namespace ost {

namespace {

std::optional<Date> dateOf(const nlohmann::json& value, const char* key) {
    auto found = value.find(key);
    if (found == value.end() || !found->is_number()) {
        return std::nullopt;
    }
    return Date::fromSeconds(found->get<double>());
}

std::string textOf(const nlohmann::json& value, const char* key) {
    auto found = value.find(key);
    return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
}

nlohmann::json stored() {
    auto value = AppContext::current().preferences().objectForKey(OSTStayCalendarRecords::kPreferencesKey);
    return value && value->is_object() ? *value : nlohmann::json::object();
}

OSTStayCalendarEntry entryOf(const nlohmann::json& value) {
    OSTStayCalendarEntry entry;
    if (!value.is_object()) {
        return entry;
    }
    entry.added = value.value("added", false);
    entry.sequence = value.value("sequence", 0);
    entry.hotelName = textOf(value, "hotelName");
    entry.confirmationNumber = textOf(value, "confirmationNumber");
    entry.bookings.checkOutTime = dateOf(value, "checkOutTime");
    entry.bookings.taxiPickupTime = dateOf(value, "taxiPickupTime");
    return entry;
}

}  // namespace

OSTStayCalendarEntry OSTStayCalendarRecords::entryFor(const std::string& uid) {
    nlohmann::json entries = stored();
    auto found = entries.find(uid);
    return found == entries.end() ? OSTStayCalendarEntry{} : entryOf(*found);
}

std::map<std::string, OSTStayCalendarEntry> OSTStayCalendarRecords::allEntries() {
    std::map<std::string, OSTStayCalendarEntry> entries;
    const nlohmann::json values = stored();
    for (auto item = values.begin(); item != values.end(); ++item) {
        entries[item.key()] = entryOf(item.value());
    }
    return entries;
}

void OSTStayCalendarRecords::save(const std::string& uid, const OSTStayCalendarEntry& entry) {
    nlohmann::json entries = stored();
    nlohmann::json value = {{"added", entry.added},
                            {"sequence", entry.sequence},
                            {"hotelName", entry.hotelName},
                            {"confirmationNumber", entry.confirmationNumber}};
    if (entry.bookings.checkOutTime) {
        value["checkOutTime"] = entry.bookings.checkOutTime->secondsSince1970;
    }
    if (entry.bookings.taxiPickupTime) {
        value["taxiPickupTime"] = entry.bookings.taxiPickupTime->secondsSince1970;
    }
    entries[uid] = std::move(value);
    AppContext::current().preferences().setObject(kPreferencesKey, std::move(entries));
}

void OSTStayCalendarRecords::forget(const std::string& uid) {
    nlohmann::json entries = stored();
    entries.erase(uid);
    AppContext::current().preferences().setObject(kPreferencesKey, std::move(entries));
}

}  // namespace ost
