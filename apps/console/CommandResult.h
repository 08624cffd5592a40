#pragma once

#include <string>
#include <utility>

namespace ost::console {

// What a command gives back to the session: lines to print, and whether the screen is shown after
// them (when it changed, again, or once in the full view), or the session ends.
struct CommandResult {
    enum class Screen { ifChanged, always, fullView, never };

    std::string output{};  // printed first, as is
    std::string error{};   // one line; the command changed nothing
    Screen screen = Screen::ifChanged;
    bool quit = false;

    static CommandResult ok() { return {}; }
    static CommandResult failure(std::string message) {
        return {{}, std::move(message), Screen::never, false};
    }
    static CommandResult text(std::string lines, Screen screen = Screen::never) {
        return {std::move(lines), {}, screen, false};
    }
    static CommandResult fullScreen() { return {{}, {}, Screen::always, false}; }
    // Every attribute of the screen once, whichever view the session prints.
    static CommandResult fullView() { return {{}, {}, Screen::fullView, false}; }
    static CommandResult end() { return {{}, {}, Screen::never, true}; }
};

}  // namespace ost::console
