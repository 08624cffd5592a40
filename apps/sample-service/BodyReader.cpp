/*
 * Turns a request body into checked values. parse() admits a JSON object alone, and the typed
 * accessors fetch a key through required() before testing its type. object() gives a reader for a
 * nested object that remembers the path to it, so an error found deeper down names the whole path.
 */
#include "BodyReader.h"

#include <fmt/format.h>

#include <limits>

#include "ServiceError.h"

namespace ost::sample {

BodyReader::BodyReader(nlohmann::json value, std::string path)
    : value_(std::move(value)), path_(std::move(path)) {}

BodyReader BodyReader::parse(std::string_view body, bool emptyMeansObject) {
    // A body of nothing but JSON whitespace counts as empty.
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (emptyMeansObject) {
            return BodyReader(nlohmann::json::object(), "");
        }
        throw ServiceError(400, "The request needs a JSON object body.");
    }
    // The last argument turns parse exceptions off; a syntax error then comes back as a discarded
    // value, which must be tested for first.
    auto value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded()) {
        throw ServiceError(400, "The request body is not valid JSON.");
    }
    if (!value.is_object()) {
        throw ServiceError(400, "The request body must be a JSON object.");
    }
    return BodyReader(std::move(value), "");
}

std::string BodyReader::name(std::string_view key) const {
    // A reader whose path is "guest" names the key "id" as "guest.id"; the outermost reader has an
    // empty path and gives plain "id".
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
}

const nlohmann::json& BodyReader::required(std::string_view key) const {
    auto found = value_.find(key);
    if (found == value_.end() || found->is_null()) {
        throw ServiceError(400, fmt::format("\"{}\" is missing.", name(key)));
    }
    // The reference points into value_, so it must not outlive this reader.
    return *found;
}

std::string BodyReader::text(std::string_view key) const {
    const auto& value = required(key);
    if (!value.is_string()) {
        throw ServiceError(400, fmt::format("\"{}\" must be text.", name(key)));
    }
    return value.get<std::string>();
}

std::optional<std::string> BodyReader::optionalText(std::string_view key) const {
    auto found = value_.find(key);
    if (found == value_.end() || found->is_null()) {
        return std::nullopt;
    }
    return text(key);
}

int BodyReader::integer(std::string_view key) const {
    const auto& value = required(key);
    bool fits = false;
    // Unsigned comes first because is_number_integer() is also true for unsigned values, and a
    // huge one read as signed could wrap into range. 3000000000 is above 2147483647 and is refused
    // here; 5.0 is a floating-point number, passes neither test and is refused too.
    if (value.is_number_unsigned()) {
        fits = value.get<unsigned long long>() <=
               static_cast<unsigned long long>(std::numeric_limits<int>::max());
    } else if (value.is_number_integer()) {
        auto number = value.get<long long>();
        fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        throw ServiceError(400, fmt::format("\"{}\" must be a whole number.", name(key)));
    }
    return value.get<int>();
}

bool BodyReader::boolean(std::string_view key) const {
    const auto& value = required(key);
    if (!value.is_boolean()) {
        throw ServiceError(400, fmt::format("\"{}\" must be true or false.", name(key)));
    }
    return value.get<bool>();
}

BodyReader BodyReader::object(std::string_view key) const {
    const auto& value = required(key);
    if (!value.is_object()) {
        throw ServiceError(400, fmt::format("\"{}\" must be an object.", name(key)));
    }
    // The nested object is copied, so the new reader may outlive this one.
    return BodyReader(value, name(key));
}

std::vector<std::string> BodyReader::textList(std::string_view key) const {
    const auto& value = required(key);
    if (!value.is_array()) {
        throw ServiceError(400, fmt::format("\"{}\" must be a list of texts.", name(key)));
    }
    std::vector<std::string> texts;
    // An empty list is accepted, while a single entry that is not text refuses the whole list.
    for (const auto& entry : value) {
        if (!entry.is_string()) {
            throw ServiceError(400, fmt::format("\"{}\" must be a list of texts.", name(key)));
        }
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

}  // namespace ost::sample
