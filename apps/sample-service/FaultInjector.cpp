/*
 * Answers chosen requests with a prepared fault in place of the real result. A JSON list passes
 * through faultsFromJson, and setFaults then swaps it in whole, so a list with one bad element
 * leaves the current faults as they were. For a request, answer() asks take() for the first match,
 * which also counts down its uses, and then acts on the kind. The mutex guards the list between
 * request threads and is released before the fault is carried out.
 */
#include "FaultInjector.h"

#include <algorithm>
#include <thread>

#include "RouteSupport.h"

namespace ost::sample {

namespace {

// The kinds faultsFromJson accepts. answer() has a branch for each of them, so a kind added here
// needs one there: without it the request would count as answered with nothing filled in.
const std::vector<std::string> kinds{"status", "not-json", "empty", "wrong-shape", "reset", "delay"};

}  // namespace

std::optional<std::vector<FaultInjector::Fault>> FaultInjector::faultsFromJson(const nlohmann::json& list,
                                                                               std::string& error) {
    if (!list.is_array()) {
        error = "Expected a list of faults.";
        return std::nullopt;
    }
    std::vector<Fault> faults;
    for (const auto& element : list) {
        // value() gives null for a missing key, which is not a string, so absent and wrongly typed
        // keys share one message. The object test stands first because value() throws on other
        // types.
        if (!element.is_object() || !element.value("method", nlohmann::json()).is_string() ||
            !element.value("path", nlohmann::json()).is_string() ||
            !element.value("kind", nlohmann::json()).is_string()) {
            error = "Each fault needs a text \"method\", \"path\" and \"kind\".";
            return std::nullopt;
        }
        Fault fault;
        fault.method = element["method"].get<std::string>();
        fault.path = element["path"].get<std::string>();
        fault.kind = element["kind"].get<std::string>();
        if (std::find(kinds.begin(), kinds.end(), fault.kind) == kinds.end()) {
            error = "Unknown fault kind \"" + fault.kind + "\".";
            return std::nullopt;
        }
        auto number = [&](const char* key, int fallback, int low, int high) -> std::optional<int> {
            auto found = element.find(key);
            if (found == element.end()) {
                return fallback;
            }
            // The range is tested in 64 bits before narrowing to int, so 5000000000 is refused and
            // does not wrap round to a value that might fit.
            if (!found->is_number_integer() || found->get<int64_t>() < low || found->get<int64_t>() > high) {
                error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high) + ".";
                return std::nullopt;
            }
            return static_cast<int>(found->get<int64_t>());
        };
        // Left out, these mean status 500, no delay and no limit on uses. All three are read
        // before the test below, so with several bad values error holds the message of the last
        // one.
        auto status = number("status", 500, 100, 599);
        auto delay = number("delay_ms", 0, 0, 600000);
        auto times = number("times", 0, 0, 1000000);
        if (!status || !delay || !times) {
            return std::nullopt;
        }
        fault.status = *status;
        fault.delay = std::chrono::milliseconds(*delay);
        fault.times = *times;
        faults.push_back(std::move(fault));
    }
    return faults;
}

void FaultInjector::install(httplib::Server& server) {
    server.Put("/test/faults", [this](const httplib::Request& request, httplib::Response& response) {
        auto list = nlohmann::json::parse(request.body, nullptr, false);
        std::string error;
        // A body that does not parse leaves error empty, which is how the reply below tells it
        // from a list that was refused.
        auto faults = list.is_discarded() ? std::nullopt : faultsFromJson(list, error);
        if (!faults) {
            RouteSupport::sendError(response, 400, error.empty() ? "The body is not JSON." : error);
            return;
        }
        setFaults(std::move(*faults));
        RouteSupport::sendJson(response, {{"faults", list.size()}});
    });
    server.Delete("/test/faults", [this](const httplib::Request&, httplib::Response& response) {
        setFaults({});
        RouteSupport::sendJson(response, {{"faults", 0}});
    });
}

void FaultInjector::setFaults(std::vector<Fault> faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

// The first fault in list order whose method and path both match exactly is used; later ones for
// the same request wait until it is used up.
std::optional<FaultInjector::Fault> FaultInjector::take(const std::string& method, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
        if (fault->method != method || fault->path != path) {
            continue;
        }
        // Copied first, because the erase below destroys the stored fault. With times 2, the first
        // call leaves 1 and the second removes it; with times 0 the countdown is skipped and the
        // fault stays.
        Fault taken = *fault;
        if (fault->times > 0 && --fault->times == 0) {
            faults_.erase(fault);
        }
        return taken;
    }
    return std::nullopt;
}

bool FaultInjector::answer(const httplib::Request& request, httplib::Response& response) {
    auto fault = take(request.method, request.path);
    if (!fault) {
        return false;
    }
    // A delay spends one use even when waiting is turned off, and returns false so that the real
    // answer follows. By the time it sleeps, take() has let go of the mutex, so other requests can
    // still look up their faults.
    if (fault->kind == "delay") {
        if (delaysHonoured_) {
            std::this_thread::sleep_for(fault->delay);
        }
        return false;
    }
    if (fault->kind == "status") {
        RouteSupport::sendError(response, fault->status, "Injected failure.");
    } else if (fault->kind == "not-json") {
        response.status = 200;
        response.set_content("<html><body>Service busy</body></html>", "text/html");
    } else if (fault->kind == "empty") {
        response.status = 200;
        response.set_content("", "application/json");
    } else if (fault->kind == "wrong-shape") {
        // Lists where objects are expected and the other way round.
        bool listExpected = request.path == "/v1/reservations" || request.path == "/v1/properties/search";
        response.status = 200;
        response.set_content(listExpected ? R"({"unexpected":"object"})" : R"(["unexpected","list"])",
                             "application/json");
    } else if (fault->kind == "reset") {
        // A promised body that never comes: httplib closes the connection mid-answer.
        response.status = 200;
        response.set_content_provider(1024, "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
    }
    return true;
}

}  // namespace ost::sample
