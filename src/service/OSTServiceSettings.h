#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ost {

// Where the chain's service and the ride-estimate API are, and the ride client's credentials.
// Defaults point at the sample service on this machine; nothing secret is built in. Later sources
// override earlier ones: defaults, a JSON config file, environment variables, command-line flags.
struct OSTServiceSettings {
    static constexpr int defaultSampleServicePort = 8080;

    std::string serviceRoot = "http://127.0.0.1:8080";       // scheme and host, no trailing slash
    std::string rideEstimateHost = "http://127.0.0.1:8080";  // scheme and host, no trailing slash
    std::string rideSignUpRoot = "https://m.uber.com";       // the ride service's sign-up page lives here
    std::string rideClientId;
    std::string rideServerToken;
    double requestTimeoutSeconds = 60;
    // Decoded bytes of one answer; a longer answer fails as too large.
    std::size_t maximumAnswerBytes = 16 * 1024 * 1024;

    // The settings of the current app context; a front end assigns what it loaded at start-up.
    static OSTServiceSettings& shared();

    using Environment = std::function<const char*(const char*)>;

    // Reads, in order: the file named by OSTREL_CONFIG or --config, the variables OSTREL_SERVICE_ROOT,
    // OSTREL_RIDE_ESTIMATE_HOST, OSTREL_RIDE_CLIENT_ID, OSTREL_RIDE_SERVER_TOKEN,
    // OSTREL_RIDE_SIGN_UP_ROOT, OSTREL_REQUEST_TIMEOUT, OSTREL_MAX_ANSWER_BYTES, then the flags
    // --service-root, --ride-estimate-host, --ride-client-id, --ride-server-token, --ride-sign-up-root,
    // --request-timeout, --max-answer-bytes (as "--flag value" or "--flag=value"). The flags it knows are
    // taken out of `arguments`; the rest are left for the caller. None on a bad value.
    //
    // The service root and the ride-estimate host carry passwords, sessions and tokens: they must be
    // https:// addresses, except on this machine's loopback (the sample service and tests).
    static std::optional<OSTServiceSettings> load(std::vector<std::string>& arguments, std::string* error,
                                                  const Environment& environment = nullptr);

    // Keys "service_root", "ride_estimate_host", "ride_client_id", "ride_server_token",
    // "ride_sign_up_root", "request_timeout", "max_answer_bytes".
    bool applyConfigFile(const std::string& path, std::string* error);
    bool applyEnvironment(const Environment& environment, std::string* error);
    bool set(const std::string& name, const std::string& value, std::string* error);
};

}  // namespace ost
