/*
 * Runs the shared HTTP session manager against servers in the test process and checks what goes
 * over the wire and what comes back. A test sets up answers on a server, starts a request, then
 * turns the main queue until a completion has filled an Outcome, since completions run only when
 * that queue is drained. Session headers, time-outs, holds and the network state are set through
 * shared objects, so they must be in place before the request they are meant to affect. The last
 * test leaves the manager aside and checks how the curl library is loaded.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "service/CurlLibrary.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTSessionManager.h"
#include "service/OSTWebService.h"
#include "service/ServiceTestFixture.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// Filled by whichever completion runs: answer on success, error on failure. The completions keep a
// reference to it, so it must stay alive until one of them has run.
struct Outcome {
    std::optional<nlohmann::json> answer;
    std::optional<OSTServiceError> error;
    // A JSON null still counts as an answer, because the test is whether the optional holds a
    // value and not what that value is.
    bool done() const { return answer || error; }
};

class HTTPSessionManagerTest : public ServiceTest {
  protected:
    OSTHTTPSessionManager& manager() { return OSTHTTPSessionManager::sharedManager(); }

    // Only starts the request and returns at once. The caller has to turn the main queue, and must
    // keep outcome in scope until done() is true.
    void get(const std::string& path, Outcome& outcome) {
        manager().request(
            HTTPMethod::GET, server().root() + path, std::nullopt,
            [&outcome](nlohmann::json answer, int) { outcome.answer = std::move(answer); },
            [&outcome](const OSTServiceError& error) { outcome.error = error; });
    }

    // The completions write to the local outcome, so it may be returned only after the wait. Tests
    // assert on the member they expect before they dereference it.
    Outcome getAndWait(const std::string& path) {
        Outcome outcome;
        get(path, outcome);
        runUntil([&] { return outcome.done(); });
        return outcome;
    }
};

TEST_F(HTTPSessionManagerTest, EveryRequestCarriesTheLanguageAndOnlyTheSessionHeadersThatAreSet) {
    server().on("GET", "/ping", Response{});
    getAndWait("/ping");

    // The identifier contains a slash, a plus and equals signs, so the comparison below also shows
    // that it goes out unescaped.
    OSTWebService::shared().setAuthorizationHeaderFor("veyra", "s3ss/ion+id==");
    getAndWait("/ping");

    // The user is set before the headers, so the third request carries both. The second request
    // had an identifier but no user, and so must have no User header at all.
    OSTSessionManager::shared().setupNodeMocksSessionDataWithUser("guest-7");
    OSTWebService::shared().setAuthorizationHeaderFor("veyra", "second");
    getAndWait("/ping");

    auto requests = server().requestsTo("GET", "/ping");
    // An assertion that stops the test, because the indexes 0 to 2 below are valid only if all
    // three requests arrived.
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.header("Accept-Language"), "en");
    }
    EXPECT_EQ(requests[0].header("Authorization"), std::nullopt);
    EXPECT_EQ(requests[0].header("User"), std::nullopt);
    EXPECT_EQ(requests[1].header("Authorization"), "s3ss/ion+id==");
    EXPECT_EQ(requests[1].header("User"), std::nullopt);
    EXPECT_EQ(requests[2].header("Authorization"), "second");
    EXPECT_EQ(requests[2].header("User"), "guest-7");
}

// One request read off a loopback socket as the bytes that came over the wire (the test server
// parses headers and keeps no empty ones), answered with an empty JSON object.
class RawRequestCatcher {
  public:
    // On any failure port_ stays 0 and no thread is started, which listening() reports. The caller
    // must check that before using root().
    RawRequestCatcher() {
        // The result needs no check of its own: a failed call gives -1, and bind then fails on it.
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves the port at 0, which asks the system to pick a free one.
        // getsockname then writes the chosen port back into the same structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        // Started last, once listener_ and port_ are set, since the thread reads the listener
        // without a lock.
        thread_ = std::thread([this] { serveOne(); });
    }
    // The shutdown wakes a thread still blocked in accept, which closing the descriptor alone need
    // not do. Without it the join would wait forever when no request ever came. The join must
    // happen here, as destroying a joinable std::thread ends the program.
    ~RawRequestCatcher() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool listening() const { return port_ != 0; }
    // The request line and headers, once the request has come.
    std::string head() {
        // Joining both waits for the request and makes the thread's writes to head_ visible here,
        // so no lock is needed. A second call finds nothing to join and returns the same text.
        if (thread_.joinable()) {
            thread_.join();
        }
        return head_;
    }

  private:
    void serveOne() {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        char buffer[4096];
        // A request may arrive in several pieces, so the whole text so far is searched each time;
        // the blank line that ends the headers could itself be split between two reads.
        while (head_.find("\r\n\r\n") == std::string::npos) {
            // Zero means that the client closed the connection, a negative value that the read
            // failed. Either way what has come so far is kept.
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                break;
            }
            head_.append(buffer, static_cast<std::size_t>(got));
        }
        // The Content-Length of 2 covers the two braces. "Connection: close" tells the client not
        // to reuse a connection that is closed right after the answer, and MSG_NOSIGNAL keeps a
        // client that has already gone from raising SIGPIPE.
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: "
            "close\r\n\r\n{}";
        (void)::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    int listener_ = -1;
    // In host byte order; 0 means that the listener could not be set up.
    int port_ = 0;
    std::thread thread_;
    std::string head_;
};

// An empty header differs from a missing one. libcurl drops a custom header given as a name and
// colon with nothing after it, and needs a semicolon in place of the colon to send it empty, so
// the raw bytes are checked.
TEST_F(HTTPSessionManagerTest, AnEmptySessionIdentifierAndUserGoOverTheWireAsEmptyHeaders) {
    RawRequestCatcher catcher;
    ASSERT_TRUE(catcher.listening());
    // As a sign-in stores them: the user first, then the headers are set from both.
    OSTSessionManager::shared().setupNodeMocksSessionDataWithUser("");
    OSTWebService::shared().setAuthorizationHeaderFor("veyra", "");
    Outcome outcome;
    manager().request(
        HTTPMethod::GET, catcher.root() + "/ping", std::nullopt,
        [&outcome](nlohmann::json answer, int) { outcome.answer = std::move(answer); },
        [&outcome](const OSTServiceError& error) { outcome.error = error; });
    runUntil([&] { return outcome.done(); });
    EXPECT_TRUE(outcome.answer.has_value());
    const std::string head = catcher.head();
    // The leading line break ties the match to the start of a header line, and the trailing one
    // proves that nothing, not even a space, follows the colon.
    EXPECT_NE(head.find("\r\nAuthorization:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nUser:\r\n"), std::string::npos) << head;
}

TEST_F(HTTPSessionManagerTest, RedirectsAreFollowedAFewTimesAndTheSessionStaysWithItsOrigin) {
    // A second server with its own root, so a redirect to it leaves the origin that the session
    // belongs to.
    TestHttpServer elsewhere;
    elsewhere.on("GET", "/moved", Response{200, R"({"elsewhere":true})"});
    // The Location is a bare path, which has to be resolved against the server that sent it.
    server().on("GET", "/old", Response{301, "", "text/plain", {}, false, {{"Location", "/new"}}});
    server().on("GET", "/new", Response{200, R"({"here":true})"});
    server().on("GET", "/away",
                Response{302, "", "text/plain", {}, false, {{"Location", elsewhere.root() + "/moved"}}});
    server().on("GET", "/loop", Response{307, "", "text/plain", {}, false, {{"Location", "/loop"}}});
    OSTSessionManager::shared().setupNodeMocksSessionDataWithUser("guest-7");
    OSTWebService::shared().setAuthorizationHeaderFor("veyra", "secret-session");

    Outcome same = getAndWait("/old");
    ASSERT_TRUE(same.answer.has_value());
    EXPECT_EQ(*same.answer, nlohmann::json::parse(R"({"here":true})"));
    ASSERT_EQ(server().requestsTo("GET", "/new").size(), 1u);
    EXPECT_EQ(server().requestsTo("GET", "/new")[0].header("Authorization"), "secret-session");

    // A request that carries the session is not sent on to another server at all.
    Outcome away = getAndWait("/away");
    ASSERT_TRUE(away.error.has_value());
    // The refused redirect is reported as a failure with its own status, 302, and not as an
    // answer.
    EXPECT_EQ(away.error->statusCode, 302);
    EXPECT_TRUE(elsewhere.requestsTo("GET", "/moved").empty()) << "no session to another host";

    Outcome loop = getAndWait("/loop");
    ASSERT_TRUE(loop.error.has_value());
    EXPECT_EQ(loop.error->statusCode, 307);
    // The path redirects to itself, so each redirect followed adds a request: 1 + 3 = 4. The
    // fourth 307 is then handed back as the error.
    EXPECT_EQ(server().requestsTo("GET", "/loop").size(), 4u) << "the first request and three redirects";
}

TEST_F(HTTPSessionManagerTest, BodiesAreJsonInTheOrderBuiltAndBodilessRequestsSendNone) {
    server().on("POST", "/things", Response{201, R"({"ok":true})"});
    server().on("DELETE", "/things", Response{204, ""});
    // An ordered_json keeps insertion order. A plain json object would sort its keys and send
    // alpha before zeta, and the exact comparison below would fail.
    nlohmann::ordered_json body;
    body["zeta"] = 1;
    body["alpha"] = "two";
    bool posted = false;
    bool deleted = false;
    manager().request(
        HTTPMethod::POST, server().root() + "/things", body, [&](nlohmann::json, int) { posted = true; },
        nullptr);
    manager().request(
        HTTPMethod::DELETE, server().root() + "/things", std::nullopt,
        [&](nlohmann::json answer, int status) {
            // A 204 has no body, and the completion gets a JSON null in its place, not a parse
            // error.
            EXPECT_TRUE(answer.is_null());
            EXPECT_EQ(status, 204);
            deleted = true;
        },
        nullptr);
    // Both requests are under way together and may finish in either order, so the wait is for both
    // flags. The completions write to locals of this test.
    runUntil([&] { return posted && deleted; });

    auto post = server().requestsTo("POST", "/things").at(0);
    EXPECT_EQ(post.body, R"({"zeta":1,"alpha":"two"})");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    auto removal = server().requestsTo("DELETE", "/things").at(0);
    EXPECT_TRUE(removal.body.empty());
    EXPECT_EQ(removal.header("Content-Type"), std::nullopt);
}

// One row of the table below. expectedErrorCode decides which branch the test takes, and
// expectedStatusCode is compared only when an error is expected.
struct AnswerCase {
    int status;
    std::string body;
    std::string contentType;
    std::optional<int> expectedErrorCode;  // none: success
    int expectedStatusCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AnswerCase& answer, std::ostream* out) {
    *out << answer.status << " " << answer.body;
}

class AnswerClassificationTest : public HTTPSessionManagerTest,
                                 public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerClassificationTest, ClassifiesTheAnswer) {
    const AnswerCase& answerCase = GetParam();
    server().on("GET", "/answer", Response{answerCase.status, answerCase.body, answerCase.contentType});
    Outcome outcome = getAndWait("/answer");
    if (answerCase.expectedErrorCode) {
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->code, *answerCase.expectedErrorCode);
        EXPECT_EQ(outcome.error->statusCode, answerCase.expectedStatusCode);
    } else {
        // The message is evaluated only if the assertion fails, so the error is not dereferenced
        // for a successful answer.
        ASSERT_TRUE(outcome.answer.has_value()) << outcome.error->description();
        // An empty body must come back as JSON null. The text "null" is parsed instead because
        // parsing an empty string throws.
        EXPECT_EQ(*outcome.answer, nlohmann::json::parse(answerCase.body.empty() ? "null" : answerCase.body));
    }
}

// The body decides success, not the content type: valid JSON sent as text/plain is accepted, while
// HTML and cut-off JSON with status 200 are parse errors. An error status takes precedence over
// the body, so 401 and 403 with valid JSON, and 500 with plain text, all give badServerResponse.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerClassificationTest,
    ::testing::Values(
        AnswerCase{200, R"([{"a":1}])", "application/json", std::nullopt, 200},
        AnswerCase{200, R"({"a":[1,2]})", "text/plain", std::nullopt, 200},
        AnswerCase{200, "", "application/json", std::nullopt, 200},
        AnswerCase{200, "<html>oops</html>", "text/html", OSTServiceError::cannotParseResponse, 200},
        AnswerCase{200, R"({"a":)", "application/json", OSTServiceError::cannotParseResponse, 200},
        AnswerCase{401, R"({"error":"unauthorized"})", "application/json", OSTServiceError::badServerResponse,
                   401},
        AnswerCase{403, R"({"error":"forbidden"})", "application/json", OSTServiceError::badServerResponse,
                   403},
        AnswerCase{500, "Internal error", "text/plain", OSTServiceError::badServerResponse, 500}));

TEST_F(HTTPSessionManagerTest, ARefusedConnectionFailsWithCannotConnectAndNoStatus) {
    Outcome outcome;
    manager().request(
        HTTPMethod::GET, "http://127.0.0.1:" + std::to_string(TestHttpServer::unusedPort()) + "/v1/x",
        std::nullopt, [&](nlohmann::json answer, int) { outcome.answer = answer; },
        [&](const OSTServiceError& error) { outcome.error = error; });
    runUntil([&] { return outcome.done(); });
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code, OSTServiceError::cannotConnectToHost);
    // No HTTP answer was received, so there is no status to report and it stays 0.
    EXPECT_EQ(outcome.error->statusCode, 0);
}

TEST_F(HTTPSessionManagerTest, AnAnswerThatNeverComesTimesOut) {
    server().on("GET", "/slow", Response{200, "{}", "application/json", std::chrono::seconds(20)});
    // Set before the request is made. At 0.3 seconds it runs out long before the server's delay of
    // 20 seconds.
    OSTServiceSettings::shared().requestTimeoutSeconds = 0.3;
    Outcome outcome = getAndWait("/slow");
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->code, OSTServiceError::timedOut);
    EXPECT_EQ(outcome.error->statusCode, 0);
}

TEST_F(HTTPSessionManagerTest, CompletionsRunOnlyWhenTheMainQueueIsDrained) {
    server().on("GET", "/ping", Response{});
    Outcome outcome;
    // A default id matches no running thread, so the comparison at the end cannot pass unless the
    // completion has run.
    std::thread::id deliveredOn;
    manager().request(
        HTTPMethod::GET, server().root() + "/ping", std::nullopt,
        [&](nlohmann::json answer, int) {
            deliveredOn = std::this_thread::get_id();
            outcome.answer = answer;
        },
        nullptr);
    // Waits until a completion is queued but does not run it, which is why the outcome must still
    // be empty on the next line. Only drain() runs it, on the calling thread.
    ASSERT_TRUE(mainQueue().waitForWork(std::chrono::seconds(10)));
    EXPECT_FALSE(outcome.done());
    mainQueue().drain();
    EXPECT_TRUE(outcome.done());
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(HTTPSessionManagerTest, SequentialRequestsShareOnePooledConnection) {
    server().on("GET", "/ping", Response{});
    getAndWait("/ping");
    getAndWait("/ping");
    auto requests = server().requestsTo("GET", "/ping");
    ASSERT_EQ(requests.size(), 2u);
    // The remote port is the client's end of the connection, so equal ports mean the same
    // connection was used. The first request must be finished before the second starts, or the
    // connection would not be free to reuse.
    EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
}

TEST_F(HTTPSessionManagerTest, AnswersArrivingWhileTheNetworkIsDownWaitForItToComeBack) {
    int alerts = 0;
    manager().setNetworkUnavailableHandler([&] { ++alerts; });
    server().on("GET", "/slow",
                Response{200, R"({"late":true})", "application/json", std::chrono::milliseconds(200)});
    server().on("GET", "/first", Response{200, R"({"first":true})"});

    // Completed while the network is still up. It accounts for the single request to /first that
    // the last line of this test counts.
    Outcome first;
    get("/first", first);
    runUntil([&] { return first.done(); });

    Outcome late;
    get("/slow", late);
    // The network goes away while /slow is still under way, so its answer comes in about 200 ms
    // later, when callbacks are already suspended.
    reachability().setStatus(ReachabilityStatus::notReachable);
    EXPECT_TRUE(manager().isCallbackQueueSuspended());
    // The condition is never true, so the queue is turned for the full 800 ms. That is well beyond
    // the 200 ms delay, so a missing answer means it was held and not merely late.
    mainQueue().runUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_FALSE(late.done());
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(logContainsFragment("reachabilityChanged [Line"));
    EXPECT_TRUE(logContainsFragment("Error: Network unavailable."));

    // Sent while offline: nothing goes out, and the failure arrives at once, so that no screen waits
    // under its progress indicator for the network.
    Outcome offline;
    get("/first", offline);
    runUntil([&] { return offline.done(); });
    // The offline failure got through the suspended queue, while the earlier answer is still held.
    EXPECT_FALSE(late.done());

    reachability().setStatus(ReachabilityStatus::reachableViaWWAN);
    EXPECT_FALSE(manager().isCallbackQueueSuspended());
    runUntil([&] { return late.done(); });
    ASSERT_TRUE(late.answer.has_value());
    EXPECT_EQ(*late.answer, nlohmann::json::parse(R"({"late":true})"));
    ASSERT_TRUE(offline.error.has_value());
    EXPECT_EQ(offline.error->code, OSTServiceError::notConnectedToInternet);
    // Still one, from before the network was lost, so the offline request never reached the
    // server.
    EXPECT_EQ(server().requestsTo("GET", "/first").size(), 1u);
}

TEST_F(HTTPSessionManagerTest, AnAnswerHeldForTheNetworkIsDeliveredOnceItsTimeOutHasPassed) {
    // Long enough for the answer, due after 200 ms, to be seen held at about 700 ms, and short
    // enough for its release at about 1.5 seconds to fall within the 3 second limit below.
    OSTServiceSettings::shared().requestTimeoutSeconds = 1.5;
    server().on("GET", "/slow",
                Response{200, R"({"late":true})", "application/json", std::chrono::milliseconds(200)});
    Outcome late;
    get("/slow", late);
    reachability().setStatus(ReachabilityStatus::notReachable);
    auto sent = std::chrono::steady_clock::now();
    mainQueue().runUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_FALSE(late.done()) << "held while the network is away";
    runUntil([&] { return late.done(); });
    auto waited = std::chrono::steady_clock::now() - sent;
    EXPECT_LT(waited, std::chrono::milliseconds(3000)) << "never held much past the request's time-out";
    ASSERT_TRUE(late.answer.has_value());
    EXPECT_EQ(*late.answer, nlohmann::json::parse(R"({"late":true})"));
    // The network never came back, so it was the passing of the time-out that let the answer
    // through.
    EXPECT_TRUE(manager().isCallbackQueueSuspended());
}

// The hold here is set by hand and does not depend on the network state.
TEST_F(HTTPSessionManagerTest, HeldAnswersWaitInOrderUntilReleased) {
    server().on("GET", "/first", Response{200, R"({"n":1})"});
    server().on("GET", "/second", Response{200, R"({"n":2})"});
    manager().setCallbacksHeld(true);
    std::vector<int> order;
    for (const char* path : {"/first", "/second"}) {
        manager().request(
            HTTPMethod::GET, server().root() + path, std::nullopt,
            [&](nlohmann::json answer, int) { order.push_back(answer["n"].get<int>()); }, nullptr);
        // One at a time, so the answers arrive in a known order. Nothing reaches the main queue meanwhile.
        for (int wait = 0; wait < 1000 && manager().transfersInFlight() != 0; ++wait) {
            // Sleeps without turning the main queue. At most 1000 rounds of 10 ms are made, so a
            // stuck transfer fails the assertion below after about 10 seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A transfer stops counting as in flight once it has finished, even though its completion
        // is still held.
        ASSERT_EQ(manager().transfersInFlight(), 0u);
    }
    // Draining must not release held completions, so order is still empty afterwards.
    mainQueue().drain();
    EXPECT_TRUE(order.empty());

    manager().setCallbacksHeld(false);
    mainQueue().drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(HTTPSessionManagerTest, HeldRequestsAreNotSentUntilReleased) {
    server().on("GET", "/first", Response{200, R"({"n":1})"});
    server().on("GET", "/second", Response{200, R"({"n":2})"});
    manager().setTransfersHeld(true);
    std::vector<int> order;
    for (const char* path : {"/first", "/second"}) {
        manager().request(
            HTTPMethod::GET, server().root() + path, std::nullopt,
            [&](nlohmann::json answer, int) { order.push_back(answer["n"].get<int>()); }, nullptr);
    }
    runFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(server().requestsTo("GET", "/first").empty());
    EXPECT_TRUE(order.empty());
    // Requests that are held back already count as in flight, although the server has seen neither
    // of them.
    EXPECT_EQ(manager().transfersInFlight(), 2u);

    manager().setTransfersHeld(false);
    runUntil([&] { return order.size() == 2; });
    // Both requests are released together and may be answered in either order, so only the set of
    // answers is compared.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(server().requestsTo("GET", "/second").size(), 1u);
}

// Each change to a state without a network counts, and unknown is treated as such a state:
// notReachable, notReachable again after WiFi, then unknown make three alerts and three log lines.
TEST_F(HTTPSessionManagerTest, EveryLossOfTheNetworkRaisesTheAlertAgain) {
    int alerts = 0;
    manager().setNetworkUnavailableHandler([&] { ++alerts; });
    reachability().setStatus(ReachabilityStatus::notReachable);
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    reachability().setStatus(ReachabilityStatus::notReachable);
    reachability().setStatus(ReachabilityStatus::unknown);
    // Drained before counting, so that an alert waiting in the queue is not missed.
    mainQueue().drain();
    EXPECT_EQ(alerts, 3);
    int lines = 0;
    for (const auto& line : log().lines()) {
        lines += line.find("Error: Network unavailable.") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 3);
    // The last status was unknown, which leaves callbacks suspended just as notReachable does.
    EXPECT_TRUE(manager().isCallbackQueueSuspended());
}

TEST(CurlLibraryTest, ALibraryThatCannotServeIsRefusedWithItsReason) {
    struct Case {
        const char* fileName;
        const char* reason;
    };
    // The two cases fail at different stages: no file has the first name, while the C library does
    // load but lacks the curl functions. The error must name the file as well as the reason.
    for (const Case& test : {Case{"libostrel-no-such-library.so.1", "could not be loaded"},
                             Case{"libc.so.6", "has no curl_global_init"}}) {
        std::string error;
        EXPECT_FALSE(CurlLibrary::load(test.fileName, &error)) << test.fileName;
        EXPECT_NE(error.find(test.fileName), std::string::npos) << error;
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }

    std::string error;
    // The same loader must succeed with the real library, and the calls below go through the
    // functions it looked up. The handle from easyInit is owned here and has to be given back with
    // easyCleanup.
    auto curl = CurlLibrary::load("libcurl.so.4", &error);
    ASSERT_TRUE(curl) << error;
    CURL* easy = curl->easyInit();
    ASSERT_NE(easy, nullptr);
    EXPECT_STREQ(curl->easyStrerror(CURLE_OK), "No error");
    curl->easyCleanup(easy);
}

}  // namespace
}  // namespace ost::test
