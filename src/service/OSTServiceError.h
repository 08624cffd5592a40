#pragma once

#include <fmt/format.h>

#include <string>

namespace ost {

// Why a service call failed: the platform's URL-loading code (-1009 not connected, -1001 timed out,
// ...) and, when an answer arrived, its HTTP status.
struct OSTServiceError {
    enum Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        // Not the platform's: the request could not be built because a value it must carry is missing.
        missingRequestValue = -3000,
        // Not the platform's: the answer arrived but could not be written to the store on the phone.
        storageFailed = -3001,
    };

    int code = unknown;
    int statusCode = 0;  // 0 when no answer arrived
    std::string localizedDescription;
    int retryAfterSeconds = 0;  // the answer's "Retry-After", 0 when it gave none
    // The service no longer knows the session (401 to a call made with it). The app ends the session
    // for every call alike, so a screen neither tells the guest its own failure nor tries again.
    bool endsSession = false;

    static OSTServiceError make(int code, std::string localizedDescription, int statusCode = 0) {
        return OSTServiceError{code, statusCode, std::move(localizedDescription)};
    }

    bool isNotConnected() const { return code == notConnectedToInternet; }

    // The full text written after "Details:" in the debug log.
    std::string description() const {
        return statusCode != 0 ? fmt::format("Error Code={} \"{}\" (status code {})", code,
                                             localizedDescription, statusCode)
                               : fmt::format("Error Code={} \"{}\"", code, localizedDescription);
    }
};

}  // namespace ost

template <>
struct fmt::formatter<ost::OSTServiceError> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(const ost::OSTServiceError& error, FormatContext& context) const {
        return fmt::formatter<std::string_view>::format(error.description(), context);
    }
};
