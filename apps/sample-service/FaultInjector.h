#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ost::sample {

// Misbehaviour on request, for tests of the app against a service that fails: only installed when
// the service is started with --test-faults, never otherwise. Faults are set through
// "PUT /test/faults" with a JSON list and cleared with "DELETE /test/faults"; each fault matches a
// method and a path and answers in its stead, a number of times or until cleared.
//
//   {"method": "GET", "path": "/v1/reservations", "kind": "status", "status": 500, "times": 1}
//
// Kinds: "status" (that status with a JSON error body), "not-json" (200 with an HTML page),
// "empty" (200 with no body), "wrong-shape" (200 with a JSON value of the other shape), "reset" (the
// connection closes before a whole answer), "delay" (the real answer, after "delay_ms").
class FaultInjector {
  public:
    struct Fault {
        std::string method;
        std::string path;
        std::string kind;
        int status = 500;
        std::chrono::milliseconds delay{0};
        int times = 0;  // 0: until cleared
    };

    // The faults of a JSON list, or none with `error` set.
    static std::optional<std::vector<Fault>> faultsFromJson(const nlohmann::json& list, std::string& error);

    // Adds the paths that set and clear the faults; the server asks answer() before routing.
    void install(httplib::Server& server);
    void setFaults(std::vector<Fault> faults);
    // A fuzzer lets "delay" faults through without waiting.
    void setDelaysHonoured(bool honoured) { delaysHonoured_ = honoured; }

    // Answers the request with its fault and returns true, or returns false to let it through
    // (after the delay of a "delay" fault).
    bool answer(const httplib::Request& request, httplib::Response& response);

  private:
    std::optional<Fault> take(const std::string& method, const std::string& path);

    std::mutex mutex_;
    std::vector<Fault> faults_;
    bool delaysHonoured_ = true;
};

}  // namespace ost::sample
