#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "SampleServer.h"
#include "ServiceClock.h"

namespace ost::sample::test {

// An answer as the tests read it: the status and the parsed body (null when it was not JSON).
struct Answer {
    int status = 0;
    nlohmann::json body;
};

// The sample service with the demo data, running in this process on a free loopback port, with its
// clock frozen at 10:00 local time on 10 March 2026 (in America/Denver, so that local and UTC
// differ), and an HTTP client talking to it.
class SampleServiceHarness {
  public:
    static constexpr const char* memberLogin = "liora.castellan";
    static constexpr const char* memberNumber = "200145877";
    static constexpr const char* memberPassword = "harbour-lights";
    static constexpr const char* today = "2026-03-10";

    SampleServiceHarness();
    ~SampleServiceHarness();

    ServiceClock& clock() { return *clock_; }
    SampleServer& server() { return *server_; }
    int port() const { return port_; }

    // Session identifiers of the demo member (by user name) and of the demo guest who signs in with
    // name and confirmation number.
    std::string signInMember();
    std::string signInGuest();

    Answer get(const std::string& path, const std::optional<std::string>& session = std::nullopt);
    Answer send(const std::string& method, const std::string& path, const std::string& body,
                const std::optional<std::string>& session = std::nullopt);
    Answer send(const std::string& method, const std::string& path, const nlohmann::json& body,
                const std::optional<std::string>& session = std::nullopt) {
        return send(method, path, body.dump(), session);
    }

  private:
    std::unique_ptr<ServiceClock> clock_;
    std::unique_ptr<SampleServer> server_;
    std::thread serving_;
    int port_ = -1;
};

}  // namespace ost::sample::test
