#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace ost {

// Reading single values out of a parsed answer whatever its shape: a missing member or a value of
// another kind reads as none, never as an exception.

// The member `key` of an object; null when the value is not an object or has no such member.
const nlohmann::json& answerMember(const nlohmann::json& object, const char* key);
// A text as itself, null as none, anything else as its JSON text.
std::optional<std::string> answerText(const nlohmann::json& value);
// An integer, or a whole number written with a fraction; none otherwise.
std::optional<int64_t> answerInteger(const nlohmann::json& value);

}  // namespace ost
