#include "OSTHTTPSessionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "CurlLibrary.h"
#include "OSTHTTPRequestLogger.h"
#include "OSTServiceSettings.h"
#include "PercentEscaping.h"
#include "platform/AppContext.h"

namespace ost {

struct OSTHTTPSessionManager::Transfer {
    HTTPMethod method = HTTPMethod::GET;
    std::string url;
    std::string requestBody;
    std::map<std::string, std::string> headers;
    long timeoutMilliseconds = 60000;
    Success success;
    Failure failure;

    const CurlLibrary* curl = nullptr;  // set with the handles below, on the network thread
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string responseBody;
    std::chrono::steady_clock::time_point made = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point started;
    int redirects = 0;

    ~Transfer() {
        if (headerList != nullptr) {
            curl->slistFreeAll(headerList);
        }
        if (easy != nullptr) {
            curl->easyCleanup(easy);
        }
    }
};

namespace {

size_t appendToBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

bool isBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) {
            return false;
        }
    }
    return true;
}

OSTServiceError errorForCurlCode(const CurlLibrary& curl, CURLcode code) {
    const char* description = curl.easyStrerror(code);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return OSTServiceError::make(OSTServiceError::timedOut, "The request timed out.");
        case CURLE_COULDNT_CONNECT:
            return OSTServiceError::make(OSTServiceError::cannotConnectToHost,
                                         "Could not connect to the server.");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return OSTServiceError::make(OSTServiceError::cannotFindHost,
                                         "A server with the specified hostname could not be found.");
        case CURLE_URL_MALFORMAT:
            return OSTServiceError::make(OSTServiceError::badURL, "bad URL");
        case CURLE_UNSUPPORTED_PROTOCOL:
            return OSTServiceError::make(OSTServiceError::unsupportedURL, "unsupported URL");
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return OSTServiceError::make(OSTServiceError::networkConnectionLost,
                                         "The network connection was lost.");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return OSTServiceError::make(
                OSTServiceError::secureConnectionFailed,
                "An SSL error has occurred and a secure connection to the server cannot be made.");
        case CURLE_BAD_CONTENT_ENCODING:
            return OSTServiceError::make(OSTServiceError::cannotDecodeContentData, description);
        default:
            return OSTServiceError::make(OSTServiceError::unknown, description);
    }
}

std::string reasonPhrase(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "unauthorized";
        case 403:
            return "forbidden";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 409:
            return "conflict";
        case 422:
            return "unprocessable entity";
        case 500:
            return "internal server error";
        case 502:
            return "bad gateway";
        case 503:
            return "service unavailable";
        case 504:
            return "gateway timeout";
        default:
            return "unexpected status";
    }
}

constexpr int maximumRedirects = 3;

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "scheme://host[:port]" of an address, lower-cased; empty when it has no scheme.
std::string originOf(const std::string& url) {
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return {};
    }
    auto hostEnd = url.find_first_of("/?#", schemeEnd + 3);
    std::string origin = url.substr(0, hostEnd);
    for (char& c : origin) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return origin;
}

std::string schemeOf(const std::string& url) {
    return originOf(url).substr(0, originOf(url).find("://"));
}

// A redirect is followed to the same scheme, or from http to https; never from https to http.
bool redirectAllowed(const std::string& from, const std::string& to) {
    std::string fromScheme = schemeOf(from);
    std::string toScheme = schemeOf(to);
    return (toScheme == "https" && (fromScheme == "http" || fromScheme == "https")) ||
           (toScheme == "http" && fromScheme == "http");
}

std::string buildURL(const std::string& url, const OSTHTTPSessionManager::QueryParameters& query) {
    if (query.empty()) {
        return url;
    }
    std::string result = url;
    result += url.find('?') == std::string::npos ? '?' : '&';
    bool first = true;
    for (const auto& [key, value] : query) {
        if (!first) {
            result += '&';
        }
        first = false;
        result += percentEscaped(key);
        result += '=';
        result += percentEscaped(value);
    }
    return result;
}

}  // namespace

OSTHTTPSessionManager::OSTHTTPSessionManager()
    : logger_(OSTHTTPRequestLogger::shared()), mainQueue_(AppContext::current().mainQueue()) {
    headers_[OSTLanguageHeader] = retrieveLanguageCode();
    reachability_ = AppContext::current().installed<Reachability>();
    if (reachability_ != nullptr) {
        reachabilityToken_ = reachability_->addChangeObserver(
            [this](ReachabilityStatus status) { reachabilityChanged(status); });
    }
    networkThread_ = std::thread([this] { runNetworkThread(); });
}

OSTHTTPSessionManager::~OSTHTTPSessionManager() {
    if (reachability_ != nullptr) {
        reachability_->removeChangeObserver(reachabilityToken_);
    }
    {
        std::lock_guard lock(incomingMutex_);
        stopping_ = true;
    }
    wakeNetworkThread();
    networkThread_.join();
    if (CURLM* multi = multi_.load()) {
        for (auto& [easy, transfer] : running_) {
            curl_->multiRemoveHandle(multi, static_cast<CURL*>(easy));
        }
        running_.clear();
        curl_->multiCleanup(multi);
    }
}

void OSTHTTPSessionManager::wakeNetworkThread() {
    // Until the thread has its multi handle it has either not yet looked at the queue or, without
    // libcurl, waits on the condition.
    if (CURLM* multi = multi_.load()) {
        curl_->multiWakeup(multi);
    } else {
        incomingArrived_.notify_one();
    }
}

OSTHTTPSessionManager& OSTHTTPSessionManager::sharedManager() {
    return AppContext::current().shared<OSTHTTPSessionManager>();
}

std::string OSTHTTPSessionManager::methodName(HTTPMethod method) {
    switch (method) {
        case HTTPMethod::GET:
            return "GET";
        case HTTPMethod::POST:
            return "POST";
        case HTTPMethod::PUT:
            return "PUT";
        case HTTPMethod::DELETE:
            return "DELETE";
    }
    return "GET";
}

void OSTHTTPSessionManager::setValue(const std::optional<std::string>& value, const std::string& header) {
    std::lock_guard lock(headersMutex_);
    if (value) {
        headers_[header] = *value;
    } else {
        headers_.erase(header);
    }
}

std::optional<std::string> OSTHTTPSessionManager::valueForHTTPHeaderField(const std::string& header) const {
    std::lock_guard lock(headersMutex_);
    auto found = headers_.find(header);
    if (found == headers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool OSTHTTPSessionManager::networkIsDown() const {
    return reachability_ != nullptr && reachability_->status() == ReachabilityStatus::notReachable;
}

void OSTHTTPSessionManager::request(HTTPMethod method, const std::string& url,
                                    std::optional<nlohmann::ordered_json> body, Success success,
                                    Failure failure, const QueryParameters& query,
                                    const HeaderOverrides& headerOverrides) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = method;
    transfer->url = buildURL(url, query);
    transfer->success = std::move(success);
    transfer->failure = std::move(failure);
    {
        std::lock_guard lock(headersMutex_);
        transfer->headers = headers_;
    }
    for (const auto& [name, value] : headerOverrides) {
        if (value) {
            transfer->headers[name] = *value;
        } else {
            transfer->headers.erase(name);
        }
    }
    // A request not answered within the configured time fails with -1001.
    transfer->timeoutMilliseconds =
        static_cast<long>(OSTServiceSettings::shared().requestTimeoutSeconds * 1000);
    transfer->headers["Accept"] = "application/json";
    if (body) {
        transfer->requestBody = body->dump();
        transfer->headers["Content-Type"] = "application/json";
    }
    logger_.requestDidStart(methodName(method), transfer->url, transfer->headers, transfer->requestBody);

    if (networkIsDown()) {
        // Like the platform's client: with no network there is nothing to send.
        auto error = OSTServiceError::make(OSTServiceError::notConnectedToInternet,
                                           "The Internet connection appears to be offline.");
        logger_.requestDidFinish(methodName(method), transfer->url, 0, 0, "", error);
        deliverFailure(std::move(transfer->failure), error);
        return;
    }
    ++transfersInFlight_;
    {
        std::lock_guard lock(incomingMutex_);
        incoming_.push_back(std::move(transfer));
    }
    wakeNetworkThread();
}

void OSTHTTPSessionManager::runNetworkThread() {
    // libcurl is opened for the first request that may be sent, so that a launch that sends none
    // never loads it.
    {
        std::unique_lock lock(incomingMutex_);
        incomingArrived_.wait(lock, [this] { return stopping_ || (!transfersHeld_ && !incoming_.empty()); });
        if (stopping_) {
            return;
        }
    }
    std::string loadError;
    curl_ = CurlLibrary::open(&loadError);
    if (curl_ == nullptr) {
        failTransfersUntilStopped(loadError);
        return;
    }
    CURLM* multi = curl_->multiInit();
    multi_.store(multi);
    while (!stopping_) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(incomingMutex_);
            if (!transfersHeld_) {
                arrived.swap(incoming_);
            }
        }
        for (auto& transfer : arrived) {
            startTransfer(std::move(transfer));
        }
        int stillRunning = 0;
        curl_->multiPerform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_->multiInfoRead(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            curl_->multiRemoveHandle(multi, easy);
            auto found = running_.find(easy);
            if (found != running_.end()) {
                std::unique_ptr<Transfer> transfer = std::move(found->second);
                running_.erase(found);
                finishTransfer(*transfer, result);
            }
        }
        releaseOverdueCompletions();
        curl_->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
}

void OSTHTTPSessionManager::failTransfersUntilStopped(const std::string& reason) {
    auto error = OSTServiceError::make(OSTServiceError::unknown,
                                       fmt::format("The network library is missing: {}", reason));
    std::unique_lock lock(incomingMutex_);
    while (true) {
        incomingArrived_.wait(lock, [this] { return stopping_ || (!transfersHeld_ && !incoming_.empty()); });
        if (stopping_) {
            return;
        }
        std::deque<std::unique_ptr<Transfer>> arrived;
        arrived.swap(incoming_);
        lock.unlock();
        for (auto& transfer : arrived) {
            logger_.requestDidFinish(methodName(transfer->method), transfer->url, 0, 0, "", error);
            deliverFailure(std::move(transfer->failure), error);
            --transfersInFlight_;
        }
        lock.lock();
    }
}

void OSTHTTPSessionManager::startTransfer(std::unique_ptr<Transfer> transfer) {
    CURL* easy = curl_->easyInit();
    transfer->curl = curl_;
    transfer->easy = easy;
    transfer->started = std::chrono::steady_clock::now();
    curl_->easySetopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, transfer->timeoutMilliseconds);
    curl_->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easySetopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, &transfer->responseBody);
    switch (transfer->method) {
        case HTTPMethod::GET:
            curl_->easySetopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HTTPMethod::POST:
            curl_->easySetopt(easy, CURLOPT_POST, 1L);
            break;
        case HTTPMethod::PUT:
        case HTTPMethod::DELETE:
            curl_->easySetopt(easy, CURLOPT_CUSTOMREQUEST, methodName(transfer->method).c_str());
            break;
    }
    if (transfer->method != HTTPMethod::GET) {
        curl_->easySetopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
        curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->requestBody.size()));
    }
    // libcurl would otherwise add a form content type and wait for "100 Continue" on larger bodies.
    transfer->headerList = curl_->slistAppend(transfer->headerList, "Expect:");
    if (transfer->headers.find("Content-Type") == transfer->headers.end()) {
        transfer->headerList = curl_->slistAppend(transfer->headerList, "Content-Type:");
    }
    for (const auto& [name, value] : transfer->headers) {
        // libcurl drops a header written "Name:" with nothing after it; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : fmt::format("{}: {}", name, value);
        transfer->headerList = curl_->slistAppend(transfer->headerList, line.c_str());
    }
    curl_->easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_->multiAddHandle(multi_.load(), easy);
    running_.emplace(easy, std::move(transfer));
}

void OSTHTTPSessionManager::finishTransfer(Transfer& transfer, int curlCode) {
    long status = 0;
    curl_->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (curlCode == CURLE_OK && isRedirect(status) && followRedirect(transfer, status)) {
        return;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - transfer.started).count();
    std::string method = methodName(transfer.method);

    std::optional<OSTServiceError> error;
    nlohmann::json answer;
    if (curlCode != CURLE_OK) {
        error = networkIsDown() ? OSTServiceError::make(OSTServiceError::notConnectedToInternet,
                                                        "The Internet connection appears to be offline.")
                                : errorForCurlCode(*curl_, static_cast<CURLcode>(curlCode));
        status = 0;
    } else if (status < 200 || status > 299) {
        error = OSTServiceError::make(
            OSTServiceError::badServerResponse,
            fmt::format("Request failed: {} ({})", reasonPhrase(static_cast<int>(status)), status),
            static_cast<int>(status));
        curl_off_t retryAfter = 0;
        if (curl_->easyGetinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK &&
            retryAfter > 0) {
            error->retryAfterSeconds = static_cast<int>(std::min<curl_off_t>(retryAfter, 24 * 60 * 60));
        }
    } else if (!isBlank(transfer.responseBody)) {
        answer = nlohmann::json::parse(transfer.responseBody, nullptr, false);
        if (answer.is_discarded()) {
            answer = nullptr;
            error = OSTServiceError::make(OSTServiceError::cannotParseResponse,
                                          "The data couldn't be read because it isn't in the correct format.",
                                          static_cast<int>(status));
        }
    }
    logger_.requestDidFinish(method, transfer.url, static_cast<int>(status), seconds, transfer.responseBody,
                             error);

    if (error) {
        deliverFailure(std::move(transfer.failure), *error);
    } else {
        deliver(
            [success = std::move(transfer.success), answer = std::move(answer), status]() mutable {
                if (success) {
                    success(std::move(answer), static_cast<int>(status));
                }
            },
            transfer.made + std::chrono::milliseconds(transfer.timeoutMilliseconds));
    }
    --transfersInFlight_;
}

// Follows a redirect of the service by starting the request again at the new address, a few times
// at most. The session's headers go only to the same origin. False when it is not followed, and the
// redirect is then delivered as the failure it is.
bool OSTHTTPSessionManager::followRedirect(Transfer& transfer, long status) {
    char* location = nullptr;
    curl_->easyGetinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (location == nullptr || transfer.redirects >= maximumRedirects) {
        return false;
    }
    std::string target = location;
    if (!redirectAllowed(transfer.url, target)) {
        OST_LOG("Error: Not following a redirect from {} to {}", transfer.url, target);
        return false;
    }
    auto next = std::make_unique<Transfer>();
    next->method = transfer.method;
    next->url = target;
    next->requestBody = transfer.requestBody;
    next->headers = transfer.headers;
    next->timeoutMilliseconds = transfer.timeoutMilliseconds;
    next->success = std::move(transfer.success);
    next->failure = std::move(transfer.failure);
    next->made = transfer.made;
    next->redirects = transfer.redirects + 1;
    if (status == 303 && next->method != HTTPMethod::GET) {
        next->method = HTTPMethod::GET;
        next->requestBody.clear();
        next->headers.erase("Content-Type");
    }
    if (originOf(target) != originOf(transfer.url)) {
        next->headers.erase("Authorization");
        next->headers.erase("User");
    }
    logger_.requestDidFinish(methodName(transfer.method), transfer.url, static_cast<int>(status), 0, "",
                             std::nullopt);
    startTransfer(std::move(next));
    return true;
}

void OSTHTTPSessionManager::reachabilityChanged(ReachabilityStatus status) {
    if (isReachable(status)) {
        resumeCallbackQueue();
        return;
    }
    suspendCallbackQueue();
    OST_LOG("Error: Network unavailable.");
    std::function<void()> handler;
    {
        std::lock_guard lock(callbackMutex_);
        handler = networkUnavailableHandler_;
    }
    if (handler) {
        mainQueue_.async(handler);
    }
}

void OSTHTTPSessionManager::setNetworkUnavailableHandler(std::function<void()> handler) {
    std::lock_guard lock(callbackMutex_);
    networkUnavailableHandler_ = std::move(handler);
}

bool OSTHTTPSessionManager::isCallbackQueueSuspended() const {
    std::lock_guard lock(callbackMutex_);
    return suspended_;
}

void OSTHTTPSessionManager::suspendCallbackQueue() {
    std::lock_guard lock(callbackMutex_);
    suspended_ = true;
}

void OSTHTTPSessionManager::resumeCallbackQueue() {
    size_t waiting = 0;
    {
        std::lock_guard lock(callbackMutex_);
        if (!suspended_) {
            return;
        }
        suspended_ = false;
        waiting = held_ ? 0 : pendingCompletions_.size();
    }
    for (size_t i = 0; i < waiting; ++i) {
        mainQueue_.async([this] { pump(); });
    }
}

void OSTHTTPSessionManager::releaseOverdueCompletions() {
    size_t overdue = 0;
    {
        std::lock_guard lock(callbackMutex_);
        if (!suspended_ || held_) {
            return;
        }
        auto now = std::chrono::steady_clock::now();
        for (auto& pending : pendingCompletions_) {
            if (!pending.pumpPosted && pending.releaseBy <= now) {
                pending.pumpPosted = true;
                ++overdue;
            }
        }
    }
    for (size_t i = 0; i < overdue; ++i) {
        mainQueue_.async([this] { pump(); });
    }
}

void OSTHTTPSessionManager::setTransfersHeld(bool held) {
    {
        std::lock_guard lock(incomingMutex_);
        transfersHeld_ = held;
    }
    if (!held) {
        wakeNetworkThread();
    }
}

void OSTHTTPSessionManager::setCallbacksHeld(bool held) {
    size_t waiting = 0;
    {
        std::lock_guard lock(callbackMutex_);
        if (held_ == held) {
            return;
        }
        held_ = held;
        // Extra pumps find nothing to run; while suspended, some completions may still be due.
        waiting = held ? 0 : pendingCompletions_.size();
    }
    for (size_t i = 0; i < waiting; ++i) {
        mainQueue_.async([this] { pump(); });
    }
}

// A failure carries no answer to apply, so it is delivered at once even while the queue is suspended.
void OSTHTTPSessionManager::deliverFailure(Failure failure, const OSTServiceError& error) {
    deliver(
        [failure = std::move(failure), error] {
            if (failure) {
                failure(error);
            }
        },
        std::chrono::steady_clock::time_point::min());
}

void OSTHTTPSessionManager::deliver(std::function<void()> completion, Deadline releaseBy) {
    bool postPump = false;
    {
        std::lock_guard lock(callbackMutex_);
        bool due = !suspended_ || releaseBy <= std::chrono::steady_clock::now();
        pendingCompletions_.push_back(PendingCompletion{std::move(completion), releaseBy, suspended_ && due});
        postPump = due && !held_;
    }
    if (postPump) {
        mainQueue_.async([this] { pump(); });
    }
}

// Runs at most one completion: the oldest while the queue runs; while it is suspended, the oldest
// one that is due (a failure, or an answer past its request's time-out). Every completion has at
// least one pump posted for it once it may run, so none is left behind.
void OSTHTTPSessionManager::pump() {
    std::function<void()> completion;
    {
        std::lock_guard lock(callbackMutex_);
        if (held_ || pendingCompletions_.empty()) {
            return;
        }
        auto next = pendingCompletions_.begin();
        if (suspended_) {
            auto now = std::chrono::steady_clock::now();
            next = std::find_if(pendingCompletions_.begin(), pendingCompletions_.end(),
                                [now](const PendingCompletion& pending) { return pending.releaseBy <= now; });
            if (next == pendingCompletions_.end()) {
                return;
            }
        }
        completion = std::move(next->run);
        pendingCompletions_.erase(next);
    }
    completion();
}

}  // namespace ost
