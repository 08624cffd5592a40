/*
 * Starts the sample service inside the test process and talks to it as an HTTP client. The
 * constructor fixes the time zone, builds the clock, hands it to the server with the demo data,
 * binds a port and runs the server on its own thread. Requests then go over loopback and come back
 * as a status with parsed JSON, while tests may also reach the clock and server objects directly.
 * The destructor stops the server before it joins the thread.
 */
#include "SampleServiceHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "DemoDataLoader.h"
#include "LocalCalendar.h"

namespace ost::sample::test {

namespace {

// Without a response the test is marked failed and the status stays 0. Text that is not JSON gives
// a discarded value instead of an exception, because the third parse argument turns exceptions
// off.
Answer answerOf(const httplib::Result& result) {
    if (!result) {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return {};
    }
    return {result->status, nlohmann::json::parse(result->body, nullptr, false, true)};
}

// An absent session sends no header, whereas an empty string would still send an empty one.
httplib::Headers headersFor(const std::optional<std::string>& session) {
    httplib::Headers headers;
    if (session) {
        headers.emplace("Authorization", *session);
    }
    return headers;
}

}  // namespace

SampleServiceHarness::SampleServiceHarness() {
    // The zone must be set before the start time is parsed as local time. It applies to the whole
    // process and stays set after the harness is gone.
    setenv("TZ", "America/Denver", 1);
    tzset();
    auto start = LocalCalendar::parseLocal(std::string(today) + "T10:00:00");
    clock_ = std::make_unique<ServiceClock>(*start, true);
    server_ = std::make_unique<SampleServer>(
        *clock_, DemoDataLoader::fromFile(OSTREL_SAMPLE_DEMO_DATA, clock_->now()));
    server_->serveMedia(std::filesystem::path(OSTREL_SAMPLE_DEMO_DATA).parent_path() / "media");
    // Port 0 lets the system choose a free port, and the clients need the number that bind
    // returns.
    port_ = server_->bind("127.0.0.1", 0);
    EXPECT_GT(port_, 0);
    serving_ = std::thread([this] { server_->run(); });
    // stop() only reaches a loop that has started.
    while (!server_->isRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

SampleServiceHarness::~SampleServiceHarness() {
    // The thread ends when run() returns, so joining before stopping would wait forever.
    server_->stop();
    serving_.join();
}

std::string SampleServiceHarness::signInMember() {
    auto answer =
        send("POST", "/v1/session",
             nlohmann::json{{"credentials_type", "veyra"},
                            {"credentials", {{"veyra_number", memberLogin}, {"password", memberPassword}}},
                            {"device_id", "TEST-DEVICE"}});
    EXPECT_EQ(answer.status, 200);
    return answer.body.value("session_id", "");
}

std::string SampleServiceHarness::signInGuest() {
    auto answer =
        send("POST", "/v1/session",
             nlohmann::json{
                 {"credentials_type", "confirmation"},
                 {"credentials",
                  {{"first_name", "Jonah"}, {"last_name", "Whitfield"}, {"confirmation_number", "44188520"}}},
                 {"device_id", "TEST-DEVICE"}});
    EXPECT_EQ(answer.status, 200);
    return answer.body.value("session_id", "");
}

Answer SampleServiceHarness::get(const std::string& path, const std::optional<std::string>& session) {
    // A new client for each call means that threads calling at the same time share no connection.
    httplib::Client client("127.0.0.1", port_);
    return answerOf(client.Get(path, headersFor(session)));
}

Answer SampleServiceHarness::send(const std::string& method, const std::string& path, const std::string& body,
                                  const std::optional<std::string>& session) {
    httplib::Client client("127.0.0.1", port_);
    auto headers = headersFor(session);
    if (method == "POST") {
        return answerOf(client.Post(path, headers, body, "application/json"));
    }
    if (method == "PUT") {
        return answerOf(client.Put(path, headers, body, "application/json"));
    }
    if (method == "DELETE") {
        return answerOf(client.Delete(path, headers, body, "application/json"));
    }
    // An unknown method fails the test and gives status 0, with nothing sent.
    ADD_FAILURE() << "unknown method " << method;
    return {};
}

}  // namespace ost::sample::test
