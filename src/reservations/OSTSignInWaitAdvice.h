#pragma once

#include <fmt/format.h>

#include <string>

#include "service/OSTServiceError.h"

namespace ost {

inline constexpr int kHTTPTooManyRequests = 429;

// The sign-in failure message, followed, when the service refused because of too many failed
// attempts, by a sentence asking the guest to wait: for the minutes the service named, if it did.
inline std::string ost_signInFailureMessage(std::string message, const OSTServiceError& error) {
    if (error.statusCode != kHTTPTooManyRequests) {
        return message;
    }
    if (error.retryAfterSeconds <= 0) {
        return message + " Too many sign-in attempts failed. Please wait a few minutes before trying again.";
    }
    int minutes = (error.retryAfterSeconds + 59) / 60;
    return message + fmt::format(" Too many sign-in attempts failed. Please wait {} {} before trying again.",
                                 minutes, minutes == 1 ? "minute" : "minutes");
}

}  // namespace ost
