/*
 * Checks the kind of each JSON value before converting it, so callers can chain a member lookup
 * with a text or integer reading.
 */
#include "AnswerFields.h"

#include "model/NumberText.h"
#include "model/OSTJSONAdditions.h"

namespace ost {

const nlohmann::json& answerMember(const nlohmann::json& object, const char* key) {
    // Shared by every miss, because a reference is returned; a hit refers into `object` and is
    // valid only while that lives unchanged.
    static const nlohmann::json null;
    if (!object.is_object()) {
        return null;
    }
    auto found = object.find(key);
    return found == object.end() ? null : *found;
}

std::optional<std::string> answerText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    return ost_JSONText(value);
}

std::optional<int64_t> answerInteger(const nlohmann::json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        return ost_integerFromDouble(value.get<double>());
    }
    // Text is not parsed: the string "12" reads as none.
    return std::nullopt;
}

}  // namespace ost
