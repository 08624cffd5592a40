/*
 * Writes each request and its answer to the debug log with secret values replaced by a marker, and
 * hands successful answers to an optional observer. Headers, query parameters and JSON members are
 * all judged by the same key test, so a name added there is hidden in all three. Bodies are
 * parsed, redacted as a tree and only then turned back into text. Switching logging off stops the
 * log lines but not the observer.
 */
#include "OSTHTTPRequestLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "model/OSTJSONAdditions.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

// A reservation's identifier holds its confirmation number in some of the chain's systems.
constexpr std::array<std::string_view, 9> secretKeys{
    "password",      "confirmation_number", "confirmationnumber", "confirmation", "reservation_id",
    "reservationid", "session_id",          "sessionid",          "server_token",
};

// Counted in bytes of the redacted text, not of the body received.
constexpr size_t maximumLoggedBody = 4000;

std::string lowercased(std::string text) {
    // The unsigned char parameter matters: tolower has undefined behaviour for negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

OSTHTTPRequestLogger& OSTHTTPRequestLogger::shared() {
    return AppContext::current().shared<OSTHTTPRequestLogger>();
}

bool OSTHTTPRequestLogger::isSecretKey(const std::string& key) {
    std::string lower = lowercased(key);
    // Compares whole names in lower case, so "Session_ID" matches "session_id"; entries in the
    // list must be lower case themselves or they would never match.
    return std::find(secretKeys.begin(), secretKeys.end(), lower) != secretKeys.end() ||
           lower == "authorization";
}

nlohmann::ordered_json OSTHTTPRequestLogger::redacted(const nlohmann::ordered_json& value) {
    return redactedToDepth(value, ost_maximumJSONDepth);
}

// Each level spends one of `levels`: a value nested deeper than a parsed answer may be is not walked.
nlohmann::ordered_json OSTHTTPRequestLogger::redactedToDepth(const nlohmann::ordered_json& value,
                                                             int levels) {
    // Plain values come back before the depth test, so they are still logged at level 0. With one
    // level left, {"a":1} is copied whole, while in {"a":{"b":1}} the inner object becomes the
    // marker.
    if (!value.is_structured()) {
        return value;
    }
    if (levels <= 0) {
        return nestedTooDeepMarker;
    }
    if (value.is_object()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value.items()) {
            // A secret member is replaced whole, even when it holds an object or a list, so
            // nothing beneath it is visited.
            copy[key] = isSecretKey(key) ? nlohmann::ordered_json(redactedMarker)
                                         : redactedToDepth(element, levels - 1);
        }
        return copy;
    }
    nlohmann::ordered_json copy = nlohmann::ordered_json::array();
    for (const auto& element : value) {
        copy.push_back(redactedToDepth(element, levels - 1));
    }
    return copy;
}

std::string OSTHTTPRequestLogger::redactedBody(const std::string& body) {
    if (body.empty()) {
        return body;
    }
    OSTJSONReadFailure why{};
    auto parsed = ost_parseBoundedJSON<nlohmann::ordered_json>(body, &why);
    if (!parsed) {
        // Nothing can be found by key, so only its length is written.
        return why == OSTJSONReadFailure::tooDeep ? fmt::format("<{} bytes nested too deeply>", body.size())
                                                  : fmt::format("<{} bytes that are not JSON>", body.size());
    }
    // Redaction comes before the cut, since a shortened text could no longer be parsed to find its
    // keys. A redacted text of 5000 bytes is logged as its first 4000 followed by "... (5000
    // bytes)".
    std::string text = ost_JSONText(redacted(*parsed));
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
    // Takes one pair per turn and leaves all but secret values as written: "u?a=1&session_id=7"
    // keeps "a=1" and gets the marker in place of 7. When no '&' is left, substr with npos takes
    // the rest and the loop ends after it. Empty pairs are kept too, so "u?" comes back unchanged.
    while (true) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        size_t equals = pair.find('=');
        std::string key(pair.substr(0, equals));
        if (!first) {
            result += '&';
        }
        first = false;
        // A parameter without '=' has no value to hide, so it is copied as it stands.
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
    // Returns before any redaction, so requests cost no parsing while logging is off.
    if (!logging_) {
        return;
    }
    nlohmann::ordered_json headerObject = nlohmann::ordered_json::object();
    for (const auto& [name, value] : headers) {
        headerObject[name] = isSecretKey(name) ? std::string(redactedMarker) : value;
    }
    debugLog(fmt::format("{} '{}': {} {}", method, redactedURL(url), ost_JSONText(headerObject),
                         redactedBody(body)));
}

void OSTHTTPRequestLogger::setAnswerObserver(std::function<void(const std::string& body)> observer) {
    std::lock_guard lock(observerMutex_);
    answerObserver_ = std::move(observer);
}

void OSTHTTPRequestLogger::requestDidFinish(const std::string& method, const std::string& url, int statusCode,
                                            double seconds, const std::string& body,
                                            const std::optional<OSTServiceError>& error) {
    // The observer is given the body as received, before redaction, and not for failed or empty
    // answers.
    if (!error && !body.empty()) {
        std::function<void(const std::string&)> observer;
        {
            std::lock_guard lock(observerMutex_);
            // Copied under the lock but called outside it, so the observer may itself call
            // setAnswerObserver. A replaced observer can therefore still get one last call that
            // was already under way.
            observer = answerObserver_;
        }
        if (observer) {
            observer(body);
        }
    }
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
