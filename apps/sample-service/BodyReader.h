#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ost::sample {

// Reads a request's JSON object body with typed accessors. Every missing key, wrong type or
// unparsable body becomes a ServiceError 400 naming the key, so a route never touches a value it has
// not checked.
class BodyReader {
  public:
    // Parses the body; it must be a JSON object (or empty, where emptyMeansObject allows it).
    static BodyReader parse(std::string_view body, bool emptyMeansObject = false);

    std::string text(std::string_view key) const;
    // Absent or null gives none; any other non-text value is refused.
    std::optional<std::string> optionalText(std::string_view key) const;
    int integer(std::string_view key) const;
    bool boolean(std::string_view key) const;
    BodyReader object(std::string_view key) const;
    std::vector<std::string> textList(std::string_view key) const;

    const nlohmann::json& json() const { return value_; }

  private:
    BodyReader(nlohmann::json value, std::string path);

    const nlohmann::json& required(std::string_view key) const;
    std::string name(std::string_view key) const;

    nlohmann::json value_;
    std::string path_;
};

}  // namespace ost::sample
