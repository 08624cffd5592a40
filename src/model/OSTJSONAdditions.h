#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing JSON that comes from outside: bounded in depth, and never throwing.
namespace ost {

// Deeper than this, arrays and objects inside each other are refused before anything walks them:
// the answers the app reads nest a handful of levels, and every walk over a value recurses.
inline constexpr int ost_maximumJSONDepth = 256;

// How far arrays and objects nest in a JSON text, counted without parsing (brackets inside strings
// do not count); it stops counting once `limit` is passed and returns limit + 1.
int ost_JSONNestingDepth(std::string_view text, int limit = ost_maximumJSONDepth);

enum class OSTJSONReadFailure { notJSON, tooDeep };

// The parsed text, or none with the reason: not JSON, or nested deeper than ost_maximumJSONDepth.
template <class Json = nlohmann::json>
std::optional<Json> ost_parseBoundedJSON(std::string_view text, OSTJSONReadFailure* failure = nullptr) {
    auto fail = [failure](OSTJSONReadFailure why) -> std::optional<Json> {
        if (failure != nullptr) {
            *failure = why;
        }
        return std::nullopt;
    };
    if (ost_JSONNestingDepth(text) > ost_maximumJSONDepth) {
        return fail(OSTJSONReadFailure::tooDeep);
    }
    auto parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return fail(OSTJSONReadFailure::notJSON);
    }
    return parsed;
}

// The value as compact JSON text; bytes that are not UTF-8 become U+FFFD instead of an exception.
template <class Json>
std::string ost_JSONText(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ost
