#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "OSTServiceError.h"

namespace ost {

// Writes every request of the shared HTTP client and its answer to the debug log once started.
// Secrets never reach the log: the "Authorization" header, and every value under a key such as
// "password", "confirmation_number", "reservation_id", "session_id" or "server_token" (in bodies,
// answers and query strings) is replaced by a marker.
class OSTHTTPRequestLogger {
  public:
    static OSTHTTPRequestLogger& shared();

    void startLogging() { logging_ = true; }
    void stopLogging() { logging_ = false; }
    bool isLogging() const { return logging_; }

    void requestDidStart(const std::string& method, const std::string& url,
                         const std::map<std::string, std::string>& headers, const std::string& body);
    void requestDidFinish(const std::string& method, const std::string& url, int statusCode, double seconds,
                          const std::string& body, const std::optional<OSTServiceError>& error);

    // Told every answer the service gave in full, unredacted and whether or not logging is on, on
    // the network thread. For checks that must know what the service said (a tour telling the
    // service's names from the app's own texts); it never reaches the log.
    void setAnswerObserver(std::function<void(const std::string& body)> observer);

    static constexpr const char* redactedMarker = "<redacted>";
    static constexpr const char* nestedTooDeepMarker = "<nested too deeply>";

    static bool isSecretKey(const std::string& key);
    // A copy of the value with every secret value replaced by the marker. Past the depth a parsed
    // answer may have, what is nested further is replaced too, so the walk is bounded.
    static nlohmann::ordered_json redacted(const nlohmann::ordered_json& value);
    static std::string redactedBody(const std::string& body);
    static std::string redactedURL(const std::string& url);

  private:
    static nlohmann::ordered_json redactedToDepth(const nlohmann::ordered_json& value, int levels);

    std::atomic<bool> logging_{false};
    std::mutex observerMutex_;
    std::function<void(const std::string&)> answerObserver_;
};

}  // namespace ost
