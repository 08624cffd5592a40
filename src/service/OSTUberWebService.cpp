/*
 * Asks the ride-estimate host for waiting times and prices around a position. Both calls build a
 * query, send it through the shared HTTP client with the ride service's own headers, and pick one
 * member out of the answer. Times are mapped to records, while prices are handed on as raw JSON.
 * Failures from either call go through one wrapper, which logs them and works out the offline
 * flag.
 */
#include "OSTUberWebService.h"

#include <fmt/format.h>

#include "OSTHTTPSessionManager.h"
#include "OSTServiceSettings.h"
#include "OSTWebService.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

// The error is handled before the callback is tested, so it is logged even when the caller passed
// no callback.
OSTHTTPSessionManager::Failure failureHandler(OSTUberWebService::Failure onFailure) {
    return [onFailure = std::move(onFailure)](const OSTServiceError& error) {
        bool offline = OSTWebService::handleError(error);
        if (onFailure) {
            onFailure(error, offline);
        }
    };
}

// Gives null both for an answer that is not an object and for a missing key, so the callers need
// no shape check of their own.
nlohmann::json memberOf(const nlohmann::json& answer, const char* key) {
    if (!answer.is_object()) {
        return nullptr;
    }
    auto found = answer.find(key);
    return found == answer.end() ? nlohmann::json() : *found;
}

}  // namespace

OSTUberWebService& OSTUberWebService::shared() {
    return AppContext::current().shared<OSTUberWebService>();
}

// The ride service is another party: it gets its server token in the "Authorization" header (never in
// the address, where proxies and logs keep it), and neither the guest's session identifier nor the
// "User" header that the shared client sends to the chain's service.
OSTHTTPSessionManager::HeaderOverrides OSTUberWebService::rideHeaders() {
    // Built anew for each request, so a token changed in the settings applies from the next call
    // on.
    return {{"Authorization", "Token " + OSTServiceSettings::shared().rideServerToken},
            {"User", std::nullopt}};
}

std::string OSTUberWebService::urlForResource(const std::string& resource) {
    // "estimates/time" becomes the host followed by "/v1/estimates/time". The host must have no
    // trailing slash, which set() sees to.
    return fmt::format("{}/{}/{}", OSTServiceSettings::shared().rideEstimateHost, "v1", resource);
}

void OSTUberWebService::fetchTimeEstimatesToLatitude(const std::string& latitude,
                                                     const std::string& longitude,
                                                     TimeEstimatesSuccess onSuccess, Failure onFailure) {
    OSTHTTPSessionManager::QueryParameters query{
        {"start_latitude", latitude},
        {"start_longitude", longitude},
    };
    OSTHTTPSessionManager::sharedManager().request(
        HTTPMethod::GET, urlForResource("estimates/time"), std::nullopt,
        [onSuccess](nlohmann::json answer, int) {
            auto estimates = OSTWebService::convertArray<OSTUberEstimate>(memberOf(answer, "times"));
            if (onSuccess) {
                onSuccess(std::move(estimates));
            }
        },
        failureHandler(std::move(onFailure)), query, rideHeaders());
}

void OSTUberWebService::fetchPriceEstimatesFromLatitude(const std::string& latitude,
                                                        const std::string& longitude,
                                                        const OSTProperty& property,
                                                        PriceEstimatesSuccess onSuccess, Failure onFailure) {
    // Both coordinates are needed, because they are dereferenced for the query below.
    if (!property.latitude || !property.longitude) {
        // No destination, no request: the failure arrives on the main queue like any other.
        auto error = OSTServiceError::make(OSTServiceError::missingRequestValue,
                                           "The request was not sent: it needs the property's position.");
        // The error and the callback are captured by value, since the task may run after this
        // method has returned.
        AppContext::current().mainQueue().async(
            [failure = failureHandler(std::move(onFailure)), error] { failure(error); });
        return;
    }
    OSTHTTPSessionManager::QueryParameters query{
        {"start_latitude", latitude},
        {"start_longitude", longitude},
        {"end_latitude", *property.latitude},
        {"end_longitude", *property.longitude},
    };
    OSTHTTPSessionManager::sharedManager().request(
        HTTPMethod::GET, urlForResource("estimates/price"), std::nullopt,
        [onSuccess](nlohmann::json answer, int) {
            // An answer without "prices" still counts as a success, so the callback must be ready
            // for null.
            if (onSuccess) {
                onSuccess(memberOf(answer, "prices"));
            }
        },
        failureHandler(std::move(onFailure)), query, rideHeaders());
}

}  // namespace ost
