#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace ost::test {

// A scripted HTTP server on 127.0.0.1 for the answers the sample service never gives: each route
// answers what the test says, and every request is recorded. Unscripted routes answer 404.
class TestHttpServer {
  public:
    struct Request {
        std::string method;
        std::string path;    // decoded
        std::string target;  // as sent: path and query, still percent-escaped
        std::vector<std::pair<std::string, std::string>> params;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int remotePort = 0;

        std::optional<std::string> header(const std::string& name) const;  // case-insensitive
        std::optional<std::string> param(const std::string& name) const;
        nlohmann::ordered_json json() const;  // discarded when not JSON
    };

    struct Response {
        int status = 200;
        std::string body = "{}";
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};  // cut short when the server stops
        bool reset = false;                  // the connection closes after the headers, before the body
        std::vector<std::pair<std::string, std::string>> headers{};  // further answer headers
    };

    using Handler = std::function<Response(const Request&)>;

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string root() const;  // "http://127.0.0.1:PORT"

    void on(const std::string& method, const std::string& path, Handler handler);
    void on(const std::string& method, const std::string& path, Response response);

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& method, const std::string& path) const;

    void stop();

    // A loopback port that nothing listens on (bound, then closed).
    static int unusedPort();

  private:
    Response dispatch(const Request& request);
    bool sleepUnlessStopped(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<Request> requests_;
};

}  // namespace ost::test
