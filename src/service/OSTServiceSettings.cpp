#include "OSTServiceSettings.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "model/NumberText.h"
#include "platform/AppContext.h"
#include "platform/AtomicFile.h"

namespace ost {

namespace {

struct SettingName {
    const char* name;  // as in the config file
    const char* variable;
    const char* flag;
};

// Each row ties together the three spellings of one setting. set() knows only the first, so a new
// setting needs a row here and a branch there.
constexpr std::array<SettingName, 7> settingNames{{
    {"service_root", "OSTREL_SERVICE_ROOT", "--service-root"},
    {"ride_estimate_host", "OSTREL_RIDE_ESTIMATE_HOST", "--ride-estimate-host"},
    {"ride_client_id", "OSTREL_RIDE_CLIENT_ID", "--ride-client-id"},
    {"ride_server_token", "OSTREL_RIDE_SERVER_TOKEN", "--ride-server-token"},
    {"ride_sign_up_root", "OSTREL_RIDE_SIGN_UP_ROOT", "--ride-sign-up-root"},
    {"request_timeout", "OSTREL_REQUEST_TIMEOUT", "--request-timeout"},
    {"max_answer_bytes", "OSTREL_MAX_ANSWER_BYTES", "--max-answer-bytes"},
}};

// The result is false each time, so a caller can record the reason and fail in one return
// statement. A null `error` drops the message.
bool setError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

std::optional<std::string> normalizedRoot(std::string root) {
    if (root.rfind("http://", 0) != 0 && root.rfind("https://", 0) != 0) {
        return std::nullopt;
    }
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

// The host of an http(s) root, without brackets around an IPv6 address or the port.
std::string hostOf(const std::string& root) {
    // Relies on normalizedRoot() having accepted the root, so "://" is sure to be found.
    std::string rest = root.substr(root.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // User information ends at the last '@'. Without this cut, "localhost@example" would be judged
    // by the text before the '@' instead of by its host, "example".
    if (auto at = rest.rfind('@'); at != std::string::npos) {
        rest.erase(0, at + 1);
    }
    // An IPv6 host has colons of its own, so it ends at the bracket and not at the first colon:
    // "[::1]:8080" gives "::1".
    if (!rest.empty() && rest.front() == '[') {
        return rest.substr(1, rest.find(']') - 1);
    }
    return rest.substr(0, rest.find(':'));
}

// Whether the host is this machine: "localhost", or an address in 127.0.0.0/8 or ::1 as an address
// parser reads it. Text that merely looks numeric ("127.0.0.1.1.2") is a name, which the resolver
// may send anywhere.
bool isLoopbackHost(std::string host) {
    for (char& c : host) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        // ::ffff:127.0.0.1 is the IPv4 loopback written as IPv6.
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    }
    return false;
}

// Splits "--flag=value" or "--flag value" at `index`; none when the argument is not `flag`.
std::optional<std::string> flagValue(std::vector<std::string>& arguments, size_t index,
                                     const std::string& flag, bool& consumedNext, bool& missing) {
    const std::string& argument = arguments[index];
    consumedNext = false;
    missing = false;
    // The next argument is taken as the value whatever it looks like, even if it starts with "--".
    if (argument == flag) {
        if (index + 1 >= arguments.size()) {
            missing = true;
            return std::nullopt;
        }
        consumedNext = true;
        return arguments[index + 1];
    }
    // The "=" is part of the comparison, so a longer flag with the same beginning does not match.
    // "--flag=" gives an empty value, not a missing one.
    if (argument.rfind(flag + "=", 0) == 0) {
        return argument.substr(flag.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

OSTServiceSettings& OSTServiceSettings::shared() {
    return AppContext::current().shared<OSTServiceSettings>();
}

bool OSTServiceSettings::set(const std::string& name, const std::string& value, std::string* error) {
    if (name == "service_root" || name == "ride_estimate_host" || name == "ride_sign_up_root") {
        auto root = normalizedRoot(value);
        if (!root) {
            return setError(
                error, fmt::format("{} must be an http:// or https:// address, not \"{}\"", name, value));
        }
        bool carriesSecrets = name == "service_root" || name == "ride_estimate_host";
        if (carriesSecrets && root->rfind("https://", 0) != 0 && !isLoopbackHost(hostOf(*root))) {
            return setError(error,
                            fmt::format("{} must be an https:// address; plain http:// is allowed only "
                                        "for this machine (127.0.0.1, localhost), not \"{}\"",
                                        name, value));
        }
        (name == "service_root"         ? serviceRoot
         : name == "ride_estimate_host" ? rideEstimateHost
                                        : rideSignUpRoot) = *root;
        return true;
    }
    if (name == "ride_client_id") {
        rideClientId = value;
        return true;
    }
    if (name == "ride_server_token") {
        rideServerToken = value;
        return true;
    }
    if (name == "request_timeout") {
        double seconds = ost_numberFromText(value).value_or(0);
        // Text that is not a number has become 0 and fails here as well. Written as a negation,
        // the test also turns away NaN, which `seconds <= 0` would let through.
        if (!(seconds > 0)) {
            return setError(
                error,
                fmt::format("request_timeout must be a positive number of seconds, not \"{}\"", value));
        }
        requestTimeoutSeconds = seconds;
        return true;
    }
    if (name == "max_answer_bytes") {
        double bytes = ost_numberFromText(value).value_or(0);
        // The upper bound keeps the cast below in range. The cast drops a fraction: 1024.9 is kept
        // as 1024.
        if (!(bytes >= 1) || bytes > 1e15) {
            return setError(
                error, fmt::format("max_answer_bytes must be a positive number of bytes, not \"{}\"", value));
        }
        maximumAnswerBytes = static_cast<std::size_t>(bytes);
        return true;
    }
    return setError(error, fmt::format("unknown setting \"{}\"", name));
}

bool OSTServiceSettings::applyConfigFile(const std::string& path, std::string* error) {
    auto contents = AtomicFile::read(path);
    if (!contents) {
        return setError(error, fmt::format("cannot read the config file {}", path));
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    auto object = nlohmann::json::parse(*contents, nullptr, false);
    if (!object.is_object()) {
        return setError(error, fmt::format("the config file {} is not a JSON object", path));
    }
    for (const auto& [key, value] : object.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number()) {
            text = fmt::format("{}", value.get<double>());
        } else {
            return setError(error, fmt::format("{} in {} must be a text or a number", key, path));
        }
        // Keys handled before a bad one stay applied to this object; load() copes by discarding
        // the whole object.
        if (!set(key, text, error)) {
            return false;
        }
    }
    return true;
}

bool OSTServiceSettings::applyEnvironment(const Environment& environment, std::string* error) {
    for (const auto& setting : settingNames) {
        const char* value = environment(setting.variable);
        // An unset or empty variable leaves the earlier value in place, so the environment cannot
        // blank out a setting.
        if (value != nullptr && *value != '\0' && !set(setting.name, value, error)) {
            return false;
        }
    }
    return true;
}

// Known flags are removed from `arguments` as they are met, so the list may already be shorter
// when this returns none.
std::optional<OSTServiceSettings> OSTServiceSettings::load(std::vector<std::string>& arguments,
                                                           std::string* error,
                                                           const Environment& environment) {
    Environment env =
        environment ? environment : Environment([](const char* name) { return std::getenv(name); });
    OSTServiceSettings settings;

    // Flags are taken out first but applied last, so they win over the file and the environment.
    std::optional<std::string> configPath;
    std::vector<std::pair<std::string, std::string>> flagged;
    for (size_t index = 0; index < arguments.size();) {
        bool consumedNext = false;
        bool missing = false;
        bool matched = false;
        if (auto value = flagValue(arguments, index, "--config", consumedNext, missing)) {
            configPath = *value;
            matched = true;
        }
        for (const auto& setting : settingNames) {
            // `missing` has to end the search too, because the next flagValue() call would reset
            // it and the error would be lost.
            if (matched || missing) {
                break;
            }
            if (auto value = flagValue(arguments, index, setting.flag, consumedNext, missing)) {
                flagged.emplace_back(setting.name, *value);
                matched = true;
            }
        }
        if (missing) {
            setError(error, fmt::format("{} needs a value", arguments[index]));
            return std::nullopt;
        }
        if (matched) {
            // "--flag=value" fills one place and "--flag value" two. The index stays put
            // afterwards, because the erase moves the next argument into it.
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(index),
                            arguments.begin() + static_cast<std::ptrdiff_t>(index + (consumedNext ? 2 : 1)));
        } else {
            ++index;
        }
    }
    if (!configPath) {
        // The variable is looked at only when no --config flag was given, so the flag wins.
        if (const char* path = env("OSTREL_CONFIG"); path != nullptr && *path != '\0') {
            configPath = path;
        }
    }
    if (configPath && !settings.applyConfigFile(*configPath, error)) {
        return std::nullopt;
    }
    if (!settings.applyEnvironment(env, error)) {
        return std::nullopt;
    }
    // Applied in command-line order, so the last of a repeated flag counts.
    for (const auto& [name, value] : flagged) {
        if (!settings.set(name, value, error)) {
            return std::nullopt;
        }
    }
    return settings;
}

}  // namespace ost
