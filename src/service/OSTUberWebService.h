#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OSTHTTPSessionManager.h"
#include "OSTServiceError.h"
#include "model/OSTProperty.h"
#include "model/OSTUberEstimate.h"

namespace ost {

// The ride-estimate API's two calls, through the app's one HTTP client. Both are GET requests to the
// ride-estimate host with their parameters in the query string.
class OSTUberWebService {
  public:
    using TimeEstimatesSuccess = std::function<void(std::optional<std::vector<OSTUberEstimate>> estimates)>;
    using PriceEstimatesSuccess = std::function<void(nlohmann::json prices)>;
    using Failure = std::function<void(const OSTServiceError& error, bool offline)>;

    static OSTUberWebService& shared();

    // The answer's "times" as records; none (logged) when they do not map.
    void fetchTimeEstimatesToLatitude(const std::string& latitude, const std::string& longitude,
                                      TimeEstimatesSuccess onSuccess, Failure onFailure);
    // The answer's "prices" list as it came (null when it has none), to the property's position.
    void fetchPriceEstimatesFromLatitude(const std::string& latitude, const std::string& longitude,
                                         const OSTProperty& property, PriceEstimatesSuccess onSuccess,
                                         Failure onFailure);

    static OSTHTTPSessionManager::HeaderOverrides rideHeaders();
    static std::string urlForResource(const std::string& resource);
};

}  // namespace ost
