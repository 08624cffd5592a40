#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/IndexPath.h"

namespace ost::console {

// One command line, split into words.
struct CommandLine {
    std::string name{};
    std::vector<std::string> arguments{};

    // The arguments from `first` on, joined by single spaces (a quoted argument keeps its own spaces).
    std::string rest(std::size_t first = 0) const;
};

// A control named on the command line: "signInButton", or "selectButton@0.2" for the control in
// section 0, row 2 of a table.
struct ControlTarget {
    std::string id{};
    std::optional<IndexPath> row{};
};

// Splits command lines into words: blanks separate them, double quotes keep blanks and may be empty
// (""), a backslash escapes the next character. Blank lines and lines starting with '#' are no
// command.
class CommandParser {
  public:
    struct Result {
        std::optional<CommandLine> command{};  // none for a blank line or a comment
        std::string error{};                   // set when the line cannot be read
    };

    static Result parse(std::string_view line);

    static std::optional<ControlTarget> parseTarget(std::string_view word);
    static std::optional<int> parseInteger(std::string_view word);
    static std::optional<double> parseNumber(std::string_view word);
    static std::optional<bool> parseOnOff(std::string_view word);
};

}  // namespace ost::console
