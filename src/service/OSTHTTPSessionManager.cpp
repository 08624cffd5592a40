/*
 * Carries requests from the calling thread to a network thread and their outcomes back to the
 * callback queue. request() builds a Transfer and queues it under incomingMutex_. The network loop
 * moves it to running_, drives libcurl and passes it, once done, to finishTransfer, which follows
 * a redirect or delivers an answer or an error. The Transfer owns the callbacks, the buffers and
 * the libcurl handles, and moves from owner to owner, so two threads do not work on it at once.
 * running_ has no lock: it belongs to the network thread until the destructor has joined that
 * thread.
 */
#include "OSTHTTPSessionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "CurlLibrary.h"
#include "HTTPTransferRules.h"
#include "OSTHTTPRequestLogger.h"
#include "OSTServiceSettings.h"
#include "PercentEscaping.h"
#include "model/OSTJSONAdditions.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

// The answer's bytes as libcurl hands them over, already decoded, up to a bound: past it the
// transfer stops, so neither a large answer nor a small one that inflates can take the memory.
struct AnswerBody {
    std::string bytes;
    std::size_t limit = 0;
    // Tells a stop at the bound from other libcurl failures, so that finishTransfer can report it
    // as an answer that is too large.
    bool overflowed = false;
};

size_t appendToBody(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<AnswerBody*>(target);
    size_t length = size * count;
    // The stored size never passes the limit, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes stored, a chunk of 10 still fits and one of 11 is refused whole.
    if (length > body.limit - body.bytes.size()) {
        body.overflowed = true;
        return 0;  // anything but `length` makes libcurl stop with a write error
    }
    body.bytes.append(data, length);
    return length;
}

}  // namespace

// One request with all it needs until its end. Once started it must stay at one address, because
// libcurl keeps pointers to its answer and its requestBody; moving the unique_ptr leaves the
// object itself in place.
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
    AnswerBody answer;
    // The time-out of a held-back answer counts from here. It is carried over a redirect, while
    // started is set anew for each transfer and serves only the logged duration.
    std::chrono::steady_clock::time_point made = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point started;
    int redirects = 0;

    // The easy handle must be out of the multi handle before this runs. curl may be null only
    // while both handles are null, as in a request that was refused or never started.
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

bool isBlank(const std::string& text) {
    // The characters are taken as unsigned because std::isspace is undefined for negative values,
    // which bytes above 127 would give where char is signed.
    for (unsigned char c : text) {
        if (!std::isspace(c)) {
            return false;
        }
    }
    return true;
}

std::string buildURL(const std::string& url, const OSTHTTPSessionManager::QueryParameters& query) {
    if (query.empty()) {
        return url;
    }
    std::string result = url;
    // An address that already has a query is extended: "/a?x=1" with the pair y, 2 becomes
    // "/a?x=1&y=2", and "/a" becomes "/a?y=2".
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
    : logger_(OSTHTTPRequestLogger::shared()),
      mainQueue_(AppContext::current().mainQueue()),
      callbacks_(mainQueue_) {
    headers_[OSTLanguageHeader] = retrieveLanguageCode();
    reachability_ = AppContext::current().installed<Reachability>();
    if (reachability_ != nullptr) {
        // The observer captures this, so the destructor takes it out before anything else is torn
        // down.
        reachabilityToken_ = reachability_->addChangeObserver(
            [this](ReachabilityStatus status) { reachabilityChanged(status); });
    }
    // Started last, when the members the thread uses are set up.
    networkThread_ = std::thread([this] { runNetworkThread(); });
}

OSTHTTPSessionManager::~OSTHTTPSessionManager() {
    if (reachability_ != nullptr) {
        reachability_->removeChangeObserver(reachabilityToken_);
    }
    {
        // stopping_ is atomic, yet it is set under the mutex: otherwise the thread could test its
        // wait condition, miss the change and then sleep through the notification.
        std::lock_guard lock(incomingMutex_);
        stopping_ = true;
    }
    wakeNetworkThread();
    // After the join nothing else touches running_ or the multi handle, so the clean-up below
    // needs no lock.
    networkThread_.join();
    // Null when libcurl was never opened or could not be; then no transfer was started either.
    if (CURLM* multi = multi_.load()) {
        for (auto& [easy, transfer] : running_) {
            curl_->multiRemoveHandle(multi, static_cast<CURL*>(easy));
        }
        // Destroying the transfers cleans up their easy handles, which has to come after their
        // removal from the multi handle and before the multi handle goes. Their callbacks are not
        // called.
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
    // Without an installed Reachability the network counts as up, and libcurl finds out by trying.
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
        // The headers are copied, so a later setValue does not change a request already made.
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
    transfer->answer.limit = OSTServiceSettings::shared().maximumAnswerBytes;
    // Set after the overrides, so a caller cannot replace Accept, nor Content-Type when there is a
    // body.
    transfer->headers["Accept"] = "application/json";
    if (body) {
        // Text the guest typed may hold bytes that are not UTF-8: they go as U+FFFD, never as a throw.
        transfer->requestBody = ost_JSONText(*body);
        transfer->headers["Content-Type"] = "application/json";
    }
    // Logged before the checks below, so that a refused request also has its start in the log,
    // followed by its finish.
    logger_.requestDidStart(methodName(method), transfer->url, transfer->headers, transfer->requestBody);

    // A line break in a header would end it and start another, or a second request.
    bool headersBreak =
        breaksHeaderLine(transfer->url) ||
        std::any_of(transfer->headers.begin(), transfer->headers.end(), [](const auto& header) {
            return breaksHeaderLine(header.first) || breaksHeaderLine(header.second);
        });
    if (headersBreak) {
        auto error = OSTServiceError::make(OSTServiceError::badURL,
                                           "The request was not sent: a header holds a line break.");
        logger_.requestDidFinish(methodName(method), transfer->url, 0, 0, "", error);
        deliverFailure(std::move(transfer->failure), error);
        return;
    }
    if (networkIsDown()) {
        // Like the platform's client: with no network there is nothing to send.
        auto error = OSTServiceError::make(OSTServiceError::notConnectedToInternet,
                                           "The Internet connection appears to be offline.");
        logger_.requestDidFinish(methodName(method), transfer->url, 0, 0, "", error);
        deliverFailure(std::move(transfer->failure), error);
        return;
    }
    // Counted before it is queued: the network thread could otherwise finish it first and take the
    // unsigned count below zero.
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
        // Both the arrival of a request and the release of held ones can end this wait, so each of
        // them has to wake the thread.
        incomingArrived_.wait(lock, [this] { return stopping_ || (!transfersHeld_ && !incoming_.empty()); });
        if (stopping_) {
            return;
        }
    }
    std::string loadError;
    // Opened without the lock, so callers can go on queueing while the library loads.
    curl_ = CurlLibrary::open(&loadError);
    if (curl_ == nullptr) {
        failTransfersUntilStopped(loadError);
        return;
    }
    CURLM* multi = curl_->multiInit();
    // Stored only after curl_ is set: wakeNetworkThread uses curl_ from other threads as soon as
    // it sees a multi handle.
    multi_.store(multi);
    while (!stopping_) {
        std::deque<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(incomingMutex_);
            if (!transfersHeld_) {
                // Taking the whole queue in one swap keeps the lock short and the order of
                // arrival. While transfers are held the queue stays as it is, and those already
                // running go on.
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
            // Both values are read before the handle is removed, because libcurl's message is no
            // longer valid after that.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            curl_->multiRemoveHandle(multi, easy);
            auto found = running_.find(easy);
            if (found != running_.end()) {
                std::unique_ptr<Transfer> transfer = std::move(found->second);
                // Taken out of the map first, since finishTransfer may start a redirected
                // transfer, which adds an entry of its own. The old handle is cleaned up when
                // transfer leaves this scope.
                running_.erase(found);
                finishTransfer(*transfer, result);
            }
        }
        callbacks_.releaseOverdue();
        // Sleeps until there is traffic or a wake-up, but at most 1000 ms, so overdue callbacks
        // are looked at about once a second even when nothing arrives.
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
        // Released while the failures are logged and delivered, so request() is not blocked
        // meanwhile. The lock is taken again before the next wait, which needs it.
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
    // Set before any handle is stored, because the destructor frees the handles through it.
    transfer->curl = curl_;
    transfer->easy = easy;
    transfer->started = std::chrono::steady_clock::now();
    curl_->easySetopt(easy, CURLOPT_URL, transfer->url.c_str());
    // Keeps libcurl from using signals for its time-outs, which do not suit a program with several
    // threads.
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, transfer->timeoutMilliseconds);
    curl_->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Requests to the machine itself go direct even where a proxy is configured.
    curl_->easySetopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, &transfer->answer);
    switch (transfer->method) {
        case HTTPMethod::GET:
            curl_->easySetopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HTTPMethod::POST:
            curl_->easySetopt(easy, CURLOPT_POST, 1L);
            break;
        case HTTPMethod::PUT:
        case HTTPMethod::DELETE:
            // The temporary name may go after this call, because libcurl copies string options.
            // The body is the exception, as it is kept by pointer only.
            curl_->easySetopt(easy, CURLOPT_CUSTOMREQUEST, methodName(transfer->method).c_str());
            break;
    }
    if (transfer->method != HTTPMethod::GET) {
        // libcurl reads the body from this string while it sends, so requestBody must not change
        // before the transfer ends. Without a body the size is 0 and an empty one is sent.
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
    // The list is not copied either; it lives until the Transfer is destroyed.
    curl_->easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_->multiAddHandle(multi_.load(), easy);
    // running_ owns the transfer from here on, under its easy handle, by which the loop finds it
    // again.
    running_.emplace(easy, std::move(transfer));
}

void OSTHTTPSessionManager::finishTransfer(Transfer& transfer, int curlCode) {
    long status = 0;
    curl_->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // When the redirect is followed, the callbacks have moved to the next transfer. Nothing is
    // delivered here, and transfersInFlight_ stays up, since it is still the same request to the
    // caller.
    if (curlCode == CURLE_OK && isRedirect(status) && followRedirect(transfer, status)) {
        return;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - transfer.started).count();
    std::string method = methodName(transfer.method);

    std::optional<OSTServiceError> error;
    nlohmann::json answer;
    const std::string& body = transfer.answer.bytes;
    // Tested before the libcurl code, because stopping at the bound also shows up there, as a
    // plain write error.
    if (transfer.answer.overflowed) {
        error = OSTServiceError::make(
            OSTServiceError::dataLengthExceedsMaximum,
            fmt::format("The answer is larger than the {} bytes allowed.", transfer.answer.limit),
            static_cast<int>(status));
    } else if (curlCode != CURLE_OK) {
        error = networkIsDown()
                    ? OSTServiceError::make(OSTServiceError::notConnectedToInternet,
                                            "The Internet connection appears to be offline.")
                    : errorForCurlCode(curlCode, curl_->easyStrerror(static_cast<CURLcode>(curlCode)));
        // A transfer that broke off may already have received a status; the log gets 0, as there
        // is no complete answer.
        status = 0;
    } else if (status < 200 || status > 299) {
        error = OSTServiceError::make(
            OSTServiceError::badServerResponse,
            fmt::format("Request failed: {} ({})", reasonPhrase(static_cast<int>(status)), status),
            static_cast<int>(status));
        curl_off_t retryAfter = 0;
        if (curl_->easyGetinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK &&
            retryAfter > 0) {
            // The wait the service asks for is capped at one day: 120 seconds stay 120, while
            // 100000 become 86400.
            error->retryAfterSeconds = static_cast<int>(std::min<curl_off_t>(retryAfter, 24 * 60 * 60));
        }
    } else if (!isBlank(body)) {
        OSTJSONReadFailure why{};
        if (auto parsed = ost_parseBoundedJSON(body, &why)) {
            answer = std::move(*parsed);
        } else {
            error = OSTServiceError::make(
                OSTServiceError::cannotParseResponse,
                why == OSTJSONReadFailure::tooDeep
                    ? "The data couldn't be read because it is nested too deeply."
                    : "The data couldn't be read because it isn't in the correct format.",
                static_cast<int>(status));
        }
    }
    // What was cut off at the bound is not logged: it is not the answer.
    logger_.requestDidFinish(method, transfer.url, static_cast<int>(status), seconds,
                             transfer.answer.overflowed ? std::string() : body, error);

    if (error) {
        deliverFailure(std::move(transfer.failure), *error);
    } else {
        // The deadline counts from when the request was made: with a time-out of 60 seconds, an
        // answer that took 50 can be held back for about 10 more.
        callbacks_.deliver(
            [success = std::move(transfer.success), answer = std::move(answer), status]() mutable {
                if (success) {
                    success(std::move(answer), static_cast<int>(status));
                }
            },
            transfer.made + std::chrono::milliseconds(transfer.timeoutMilliseconds));
    }
    // Lowered only after the outcome was handed over, so a count of 0 means that no outcome is
    // still on its way to the callback queue.
    --transfersInFlight_;
}

// Follows a redirect of the service by starting the request again at the new address, as the
// redirect rules allow. False when it is not followed, and the redirect is then delivered as the
// failure it is.
bool OSTHTTPSessionManager::followRedirect(Transfer& transfer, long status) {
    char* location = nullptr;
    curl_->easyGetinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (location == nullptr) {
        return false;
    }
    // Copied because the text belongs to the easy handle.
    std::string target = location;
    bool hasCredentials = transfer.headers.count("Authorization") > 0 || transfer.headers.count("User") > 0;
    RedirectStep step = redirectStep(transfer.url, target, status, transfer.method == HTTPMethod::GET,
                                     !transfer.requestBody.empty(), hasCredentials, transfer.redirects);
    if (!step.follow) {
        OST_LOG("Error: Not following a redirect from {} to {}: {}", logger_.redactedURL(transfer.url),
                logger_.redactedURL(target), step.refusal);
        return false;
    }
    auto next = std::make_unique<Transfer>();
    next->method = transfer.method;
    next->url = target;
    next->requestBody = transfer.requestBody;
    next->headers = transfer.headers;
    next->timeoutMilliseconds = transfer.timeoutMilliseconds;
    next->answer.limit = transfer.answer.limit;
    // From here on the old transfer can no longer report anything, so every reason to refuse has
    // to be tested above.
    next->success = std::move(transfer.success);
    next->failure = std::move(transfer.failure);
    next->made = transfer.made;
    // Counts the hops over the whole chain, which lets redirectStep take their number into
    // account.
    next->redirects = transfer.redirects + 1;
    // A request turned into a GET carries no body, so the header that describes the body goes too.
    if (step.asGet) {
        next->method = HTTPMethod::GET;
        next->requestBody.clear();
        next->headers.erase("Content-Type");
    }
    logger_.requestDidFinish(methodName(transfer.method), transfer.url, static_cast<int>(status), 0, "",
                             std::nullopt);
    startTransfer(std::move(next));
    return true;
}

void OSTHTTPSessionManager::reachabilityChanged(ReachabilityStatus status) {
    if (isReachable(status)) {
        callbacks_.resume();
        return;
    }
    callbacks_.suspend();
    OST_LOG("Error: Network unavailable.");
    std::function<void()> handler;
    {
        std::lock_guard lock(handlerMutex_);
        // Copied under the lock and run later on the main queue, so the handler may itself set
        // another one without a deadlock.
        handler = networkUnavailableHandler_;
    }
    if (handler) {
        mainQueue_.async(handler);
    }
}

void OSTHTTPSessionManager::setNetworkUnavailableHandler(std::function<void()> handler) {
    std::lock_guard lock(handlerMutex_);
    networkUnavailableHandler_ = std::move(handler);
}

bool OSTHTTPSessionManager::isCallbackQueueSuspended() const {
    return callbacks_.isSuspended();
}

void OSTHTTPSessionManager::setTransfersHeld(bool held) {
    {
        std::lock_guard lock(incomingMutex_);
        transfersHeld_ = held;
    }
    if (!held) {
        // Only a release needs a wake-up, for requests that may be waiting. A hold is noticed when
        // the thread next looks at the queue.
        wakeNetworkThread();
    }
}

void OSTHTTPSessionManager::setCallbacksHeld(bool held) {
    callbacks_.setHeld(held);
}

// A failure carries no answer to apply, so it is delivered at once even while the queue is suspended.
void OSTHTTPSessionManager::deliverFailure(Failure failure, const OSTServiceError& error) {
    // The error is captured by copy because the caller's object may be gone when the callback
    // runs. An empty callback is allowed and skipped.
    callbacks_.deliverAtOnce([failure = std::move(failure), error] {
        if (failure) {
            failure(error);
        }
    });
}

}  // namespace ost
