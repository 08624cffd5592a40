#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "service/OSTServiceSettings.h"
#include "ui/LayoutRules.h"

namespace ost::console {

// How a screen is printed: what the guest reads and can touch, or every attribute of the state.
enum class ConsoleView { compact, full };

// The console's command line: where the service is, where the guest's data lives, and what pins the
// session (clock, time zone, locale) so that a scripted session prints the same every time.
struct ConsoleOptions {
    OSTServiceSettings serviceSettings{};
    std::filesystem::path dataDirectory{};  // empty: the per-user default
    std::optional<Date> now{};              // pins a settable clock
    // Pins the random choices (the store's random picks, such as the suggested room); with a pinned
    // clock and no seed of its own, the session uses 1.
    std::optional<int> seed{};
    std::string timeZoneId{};  // empty: the system's
    std::string localeId{};    // empty: the system's
    bool verbose = false;
    bool offlineAtLaunch = false;  // the phone starts without a network
    std::optional<std::filesystem::path> script{};
    std::optional<ConsoleView> view{};  // none: compact at a terminal, full for scripts
    ViewportSize viewport{};            // the window's size the screens are laid out for
    bool help = false;

    // None on a bad or unknown flag, with the reason in `error`.
    static std::optional<ConsoleOptions> parse(std::vector<std::string> arguments, std::string& error,
                                               const OSTServiceSettings::Environment& environment = nullptr);
    static std::string usage();
};

}  // namespace ost::console
