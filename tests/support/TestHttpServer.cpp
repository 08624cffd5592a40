/*
 * Serves real HTTP on a loopback port, recording each request and answering it from a table keyed
 * by exact method and path. The server listens on its own thread and handles requests away from
 * the test's thread, so `mutex_` guards the routes, the recorded requests and the stopping flag.
 * Routes can therefore be added or replaced while it runs. Delayed answers wait on `stopped_`,
 * which lets `stop()` cut them short.
 */
#include "support/TestHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ost::test {

namespace {

// The sizes are compared first because std::equal takes its length from `a` and would run past a
// shorter `b`. The unsigned parameters matter, as tolower is undefined for negative values.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// Header names ignore case in HTTP, so any spelling finds the value; the first match wins.
// Parameter names below must match exactly.
std::optional<std::string> TestHttpServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TestHttpServer::Request::param(const std::string& name) const {
    for (const auto& [key, value] : params) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// With exceptions switched off, a body that is not JSON gives a discarded value, which callers can
// test with `is_discarded()`.
nlohmann::ordered_json TestHttpServer::Request::json() const {
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        // Copied field by field, because the record outlives httplib's request object.
        Request request;
        request.method = in.method;
        request.path = in.path;
        request.body = in.body;
        request.remotePort = in.remote_port;
        for (const auto& [key, value] : in.headers) {
            request.headers.emplace_back(key, value);
        }
        request.target = in.target;
        for (const auto& [key, value] : in.params) {
            request.params.emplace_back(key, value);
        }
        Response response = dispatch(request);
        // When the server stops during the delay, the handler returns without filling in the
        // prepared answer.
        if (response.delay.count() > 0 && !sleepUnlessStopped(response.delay)) {
            return;
        }
        out.status = response.status;
        for (const auto& [name, value] : response.headers) {
            out.set_header(name, value);
        }
        // Announces at least one byte and then has the provider fail, so the client sees the
        // answer break off. With an empty body, a length of 0 would instead count as a complete
        // answer.
        if (response.reset) {
            out.set_content_provider(std::max<size_t>(response.body.size(), 1), response.contentType.c_str(),
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.set_content(response.body, response.contentType.c_str());
    };
    // The patterns match every path, so requests without a route also reach `dispatch`, are
    // recorded and get its 404.
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->Put(".*", handle);
    server_->Delete(".*", handle);
    // Binding happens before the thread starts, so the port is known and a failure can be thrown
    // to the caller.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("TestHttpServer: cannot bind a loopback port");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server runs would be lost and leave `listen_after_bind` running forever.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TestHttpServer::~TestHttpServer() {
    stop();
}

std::string TestHttpServer::root() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void TestHttpServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    // A later registration for the same method and path replaces the earlier one.
    routes_[{method, path}] = std::move(handler);
}

void TestHttpServer::on(const std::string& method, const std::string& path, Response response) {
    on(method, path, [response](const Request&) { return response; });
}

TestHttpServer::Response TestHttpServer::dispatch(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so a request can show up in `requests()` while its
        // answer is still pending.
        requests_.push_back(request);
        auto found = routes_.find({request.method, request.path});
        if (found != routes_.end()) {
            // The handler is copied out and called after the lock is released. A slow one then
            // does not hold up other requests, and a handler may itself call `on` or `requests`.
            handler = found->second;
        }
    }
    if (!handler) {
        return Response{404, R"({"error":"not found"})"};
    }
    return handler(request);
}

bool TestHttpServer::sleepUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, so the negation means that the full delay passed.
    // The predicate also catches a stop that came before the wait began.
    return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

std::vector<TestHttpServer::Request> TestHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<TestHttpServer::Request> TestHttpServer::requestsTo(const std::string& method,
                                                                const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> matching;
    for (const auto& request : requests_) {
        if (request.method == method && request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
}

void TestHttpServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        // Set under the lock and announced before the join; otherwise the join would sit through
        // the rest of any delayed answer. Later calls see the flag and return.
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

// Binds to port 0, reads back the port the system chose and closes the socket. Nothing reserves
// the port after that, so it suits a test that wants an address where nobody listens.
int TestHttpServer::unusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The address holds the port in network byte order.
    return ntohs(address.sin_port);
}

}  // namespace ost::test
