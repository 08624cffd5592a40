#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"

namespace ost {

// When each hotel's request catalogue was last stored from the service, kept in the preferences as
// one entry per property code, so that a fetch at one hotel does not hold back another hotel's. A
// catalogue is fetched again once its last fetch lies more than a day back.
class OSTCatalogueFetchTimes {
  public:
    static constexpr double kRefreshIntervalSeconds = 86400;
    // The preference that holds the map from property code to seconds since 1970.
    static constexpr const char* kPreferenceKey = "categorizedItemsLastFetchedByProperty";

    static std::optional<Date> lastFetchedFromNetworkForTesselCode(const std::string& tesselCode);
    static void recordFetchForTesselCode(const std::string& tesselCode, Date fetchedAt);
    // True without a recorded fetch, or when it is strictly earlier than now minus a day.
    static bool shouldMakeNetworkCallForCategorizedItemsWithTesselCode(const std::string& tesselCode,
                                                                       Date now);
};

}  // namespace ost
