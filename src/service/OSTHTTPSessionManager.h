#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "OSTCallbackQueue.h"
#include "OSTServiceError.h"
#include "platform/Reachability.h"

namespace ost {

class CurlLibrary;
class OSTHTTPRequestLogger;
class RunLoop;

inline constexpr const char* OSTLanguageHeader = "Accept-Language";

enum class HTTPMethod { GET, POST, PUT, DELETE };

// The one HTTP client of the app: JSON in, JSON out, over one libcurl multi handle and its
// connection pool on a network thread of its own, which also loads libcurl. Every completion is
// delivered on the main queue through a callback queue that is held back while the network is
// unreachable. Holding back never outlasts a request's time-out, counted from when it was made, and
// failures are not held at all: a screen waiting under a progress indicator always hears back.
class OSTHTTPSessionManager {
  public:
    // The parsed answer (null for an empty one) and its HTTP status.
    using Success = std::function<void(nlohmann::json responseObject, int statusCode)>;
    using Failure = std::function<void(const OSTServiceError& error)>;
    using QueryParameters = std::vector<std::pair<std::string, std::string>>;
    // Per-request changes to the shared headers: a value replaces the header, none leaves it out.
    using HeaderOverrides = std::vector<std::pair<std::string, std::optional<std::string>>>;

    OSTHTTPSessionManager();
    ~OSTHTTPSessionManager();
    OSTHTTPSessionManager(const OSTHTTPSessionManager&) = delete;
    OSTHTTPSessionManager& operator=(const OSTHTTPSessionManager&) = delete;

    static OSTHTTPSessionManager& sharedManager();
    static std::string retrieveLanguageCode() { return "en"; }

    // Starts one request and returns at once. A body is sent as JSON; without one, no body is sent.
    // Query parameters are percent-escaped into the address.
    void request(HTTPMethod method, const std::string& url, std::optional<nlohmann::ordered_json> body,
                 Success success, Failure failure, const QueryParameters& query = {},
                 const HeaderOverrides& headerOverrides = {});

    // Shared headers, sent with every later request; no value removes the header.
    void setValue(const std::optional<std::string>& value, const std::string& header);
    std::optional<std::string> valueForHTTPHeaderField(const std::string& header) const;

    // While held, requests wait in order and are not sent, nor libcurl loaded for them, until
    // released. A front end holds them while it draws its first screen.
    void setTransfersHeld(bool held);

    bool isCallbackQueueSuspended() const;
    // Requests sent whose answer has not yet reached the callback queue.
    std::size_t transfersInFlight() const { return transfersInFlight_.load(); }
    // While held, answers wait in the callback queue, in order, until released. A front end that steps
    // the app (the console) holds them between its steps, so what it shows does not depend on timing.
    void setCallbacksHeld(bool held);
    // Runs on the main queue at every change into an unreachable state; the screen kit shows the
    // "Network Unavailable." alert from here.
    void setNetworkUnavailableHandler(std::function<void()> handler);

    static std::string methodName(HTTPMethod method);

  private:
    struct Transfer;

    void reachabilityChanged(ReachabilityStatus status);
    void deliverFailure(Failure failure, const OSTServiceError& error);

    void runNetworkThread();
    void wakeNetworkThread();
    // Without libcurl every request fails with the reason, until the manager goes.
    void failTransfersUntilStopped(const std::string& reason);
    void startTransfer(std::unique_ptr<Transfer> transfer);
    void finishTransfer(Transfer& transfer, int curlCode);
    bool followRedirect(Transfer& transfer, long status);
    bool networkIsDown() const;

    OSTHTTPRequestLogger& logger_;
    RunLoop& mainQueue_;
    Reachability* reachability_ = nullptr;
    Reachability::Token reachabilityToken_ = 0;

    mutable std::mutex headersMutex_;
    std::map<std::string, std::string> headers_;

    OSTCallbackQueue callbacks_;
    mutable std::mutex handlerMutex_;
    std::function<void()> networkUnavailableHandler_;
    std::atomic<std::size_t> transfersInFlight_{0};

    // Network thread.
    std::mutex incomingMutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::condition_variable incomingArrived_;  // only while there is no multi handle
    bool transfersHeld_ = false;
    std::atomic<bool> stopping_{false};
    const CurlLibrary* curl_ = nullptr;  // set by the network thread before multi_
    std::atomic<void*> multi_{nullptr};  // CURLM*, made on the network thread
    std::map<void*, std::unique_ptr<Transfer>> running_;
    std::thread networkThread_;
};

}  // namespace ost
