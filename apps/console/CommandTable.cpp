/*
 * Holds the commands in the order they were added and looks them up by a linear search on the
 * name. Usage errors and help texts go through the same search, so they describe the entry that
 * would be run.
 */
#include "CommandTable.h"

#include <fmt/format.h>

#include <algorithm>

namespace ost::console {

void CommandTable::add(std::string name, std::string usage, std::string summary, Handler handler) {
    entries_.push_back(Entry{std::move(name), std::move(usage), std::move(summary), std::move(handler)});
}

const CommandTable::Entry* CommandTable::find(std::string_view name) const {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    // The first of two equal names wins. The pointer leads into the vector, so a later add may
    // invalidate it.
    return found == entries_.end() ? nullptr : &*found;
}

std::string CommandTable::usageError(std::string_view name) const {
    const Entry* entry = find(name);
    if (entry == nullptr) {
        return fmt::format("unknown command \"{}\" (try \"help\")", name);
    }
    return entry->usage.empty() ? fmt::format("usage: {}", entry->name)
                                : fmt::format("usage: {} {}", entry->name, entry->usage);
}

std::string CommandTable::help() const {
    std::string text;
    for (const auto& entry : entries_) {
        text += help(entry.name);
    }
    return text;
}

std::string CommandTable::help(std::string_view name) const {
    const Entry* entry = find(name);
    if (entry == nullptr) {
        // An unknown name gives an empty text, which leaves the message to the caller.
        return {};
    }
    std::string call = entry->usage.empty() ? entry->name : entry->name + " " + entry->usage;
    return fmt::format("  {}\n      {}\n", call, entry->summary);
}

}  // namespace ost::console
