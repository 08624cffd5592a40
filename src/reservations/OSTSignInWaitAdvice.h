#pragma once

#include <fmt/format.h>

#include <string>

#include "model/OSTLocalization.h"
#include "service/OSTServiceError.h"

namespace ost {

inline constexpr int kHTTPTooManyRequests = 429;

// The sign-in failure message, followed, when the service refused because of too many failed
// attempts, by a sentence asking the guest to wait: for the minutes the service named, if it did.
inline std::string ost_signInFailureMessage(std::string message, const OSTServiceError& error) {
    if (error.statusCode != kHTTPTooManyRequests) {
        return message;
    }
    // The message is a placeholder, so that a language may join the sentences its own way.
    if (error.retryAfterSeconds <= 0) {
        return ost_tr(
            "{message} Too many sign-in attempts failed. Please wait a few minutes before trying again.",
            fmt::arg("message", message));
    }
    int minutes = (error.retryAfterSeconds + 59) / 60;
    return ost_trn("{message} Too many sign-in attempts failed. Please wait {n} minute before trying again.",
                   "{message} Too many sign-in attempts failed. Please wait {n} minutes before trying again.",
                   static_cast<uint64_t>(minutes), fmt::arg("message", message));
}

}  // namespace ost
