#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandParser.h"
#include "CommandResult.h"

namespace ost::console {

// The console's commands by name, with their usage for `help` and the error of a misused command.
class CommandTable {
  public:
    using Handler = std::function<CommandResult(const CommandLine&)>;

    struct Entry {
        std::string name{};
        std::string usage{};  // the arguments, e.g. "ID[@SECTION.ROW] TEXT..."
        std::string summary{};
        Handler handler{};
    };

    void add(std::string name, std::string usage, std::string summary, Handler handler);
    const Entry* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // "usage: NAME USAGE" for a command called with bad arguments.
    std::string usageError(std::string_view name) const;
    std::string help() const;
    std::string help(std::string_view name) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace ost::console
