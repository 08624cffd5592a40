#include "OSTHTTPRequestLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/AppContext.h"

namespace ost {

namespace {

constexpr std::array<std::string_view, 6> secretKeys{
    "password", "confirmation_number", "confirmationnumber", "session_id", "sessionid", "server_token",
};

constexpr size_t maximumLoggedBody = 4000;

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

OSTHTTPRequestLogger& OSTHTTPRequestLogger::shared() {
    return AppContext::current().shared<OSTHTTPRequestLogger>();
}

bool OSTHTTPRequestLogger::isSecretKey(const std::string& key) {
    std::string lower = lowercased(key);
    return std::find(secretKeys.begin(), secretKeys.end(), lower) != secretKeys.end() ||
           lower == "authorization";
}

nlohmann::ordered_json OSTHTTPRequestLogger::redacted(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value.items()) {
            copy[key] = isSecretKey(key) ? nlohmann::ordered_json(redactedMarker) : redacted(element);
        }
        return copy;
    }
    if (value.is_array()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            copy.push_back(redacted(element));
        }
        return copy;
    }
    return value;
}

std::string OSTHTTPRequestLogger::redactedBody(const std::string& body) {
    if (body.empty()) {
        return body;
    }
    auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        // Not JSON: nothing can be found by key, so only its length is written.
        return fmt::format("<{} bytes that are not JSON>", body.size());
    }
    std::string text = redacted(parsed).dump();
    if (text.size() > maximumLoggedBody) {
        text = fmt::format("{}... ({} bytes)", text.substr(0, maximumLoggedBody), text.size());
    }
    return text;
}

std::string OSTHTTPRequestLogger::redactedURL(const std::string& url) {
    size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    std::string result = url.substr(0, question + 1);
    std::string_view query(url);
    query.remove_prefix(question + 1);
    bool first = true;
    while (true) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        size_t equals = pair.find('=');
        std::string key(pair.substr(0, equals));
        if (!first) {
            result += '&';
        }
        first = false;
        if (equals != std::string_view::npos && isSecretKey(key)) {
            result += key + "=" + redactedMarker;
        } else {
            result += pair;
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return result;
}

void OSTHTTPRequestLogger::requestDidStart(const std::string& method, const std::string& url,
                                           const std::map<std::string, std::string>& headers,
                                           const std::string& body) {
    if (!logging_) {
        return;
    }
    nlohmann::ordered_json headerObject = nlohmann::ordered_json::object();
    for (const auto& [name, value] : headers) {
        headerObject[name] = isSecretKey(name) ? std::string(redactedMarker) : value;
    }
    debugLog(
        fmt::format("{} '{}': {} {}", method, redactedURL(url), headerObject.dump(), redactedBody(body)));
}

void OSTHTTPRequestLogger::requestDidFinish(const std::string& method, const std::string& url, int statusCode,
                                            double seconds, const std::string& body,
                                            const std::optional<OSTServiceError>& error) {
    if (!logging_) {
        return;
    }
    if (error) {
        debugLog(fmt::format("[Error] {} '{}' ({}) [{:.4f} s]: {} {}", method, redactedURL(url), statusCode,
                             seconds, *error, redactedBody(body)));
        return;
    }
    debugLog(
        fmt::format("{} '{}' [{:.4f} s]: {}", statusCode, redactedURL(url), seconds, redactedBody(body)));
}

}  // namespace ost
