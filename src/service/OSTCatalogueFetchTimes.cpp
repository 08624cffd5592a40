/*
 * Keeps a map of catalogue fetch times in the preferences and compares a property's time with the
 * present to decide on a new fetch, with a missing or malformed entry counting as never fetched.
 */
#include "OSTCatalogueFetchTimes.h"

#include <nlohmann/json.hpp>

#include "platform/AppContext.h"
#include "platform/Preferences.h"

namespace ost {

namespace {

nlohmann::json storedTimes() {
    auto stored = AppContext::current().preferences().objectForKey(OSTCatalogueFetchTimes::kPreferenceKey);
    return stored && stored->is_object() ? *stored : nlohmann::json::object();
}

}  // namespace

std::optional<Date> OSTCatalogueFetchTimes::lastFetchedFromNetworkForTesselCode(
    const std::string& tesselCode) {
    nlohmann::json times = storedTimes();
    auto found = times.find(tesselCode);
    if (found == times.end() || !found->is_number()) {
        return std::nullopt;
    }
    return Date::fromSeconds(found->get<double>());
}

void OSTCatalogueFetchTimes::recordFetchForTesselCode(const std::string& tesselCode, Date fetchedAt) {
    // Written from the background queue after a catalogue is stored; the preferences lock each call,
    // and only catalogue fetches write this entry.
    nlohmann::json times = storedTimes();
    // The whole map is read, changed and written back, so the other properties' times survive.
    times[tesselCode] = fetchedAt.secondsSince1970;
    Preferences& preferences = AppContext::current().preferences();
    preferences.setObject(kPreferenceKey, std::move(times));
    preferences.synchronize();
}

bool OSTCatalogueFetchTimes::shouldMakeNetworkCallForCategorizedItemsWithTesselCode(
    const std::string& tesselCode, Date now) {
    std::optional<Date> last = lastFetchedFromNetworkForTesselCode(tesselCode);
    // With a last fetch at 1000, now = 87400 gives 1000 < 1000, so no fetch; now = 87401 gives
    // 1000 < 1001 and fetches.
    return !last || *last < now + -kRefreshIntervalSeconds;
}

}  // namespace ost
