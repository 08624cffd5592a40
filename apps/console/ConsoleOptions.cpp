#include "ConsoleOptions.h"

#include <fmt/format.h>

#include <charconv>

#include "InstantText.h"
#include "platform/DeviceSettings.h"

namespace ost::console {

namespace {

// "--flag value" or "--flag=value"; advances `index` past what it took.
std::optional<std::string> valueOf(const std::vector<std::string>& arguments, std::size_t& index,
                                   const std::string& flag, std::string& error) {
    const std::string& argument = arguments[index];
    // Expects that isFlag has already matched, so looking at the one character after the flag is
    // enough. With --seed= the value is an empty string, not a missing one, and callers that mind
    // have to check for it.
    if (argument.size() > flag.size() && argument[flag.size()] == '=') {
        return argument.substr(flag.size() + 1);
    }
    if (index + 1 >= arguments.size()) {
        error = fmt::format("{} needs a value", flag);
        return std::nullopt;
    }
    // The next argument is taken whatever it looks like: in "--tz --offline" the value of --tz is
    // --offline, and the network stays on.
    return arguments[++index];
}

bool isFlag(const std::string& argument, const std::string& flag) {
    // The equals sign belongs to the comparison so that a longer flag with the same beginning,
    // such as --nowhere for --now, does not match.
    return argument == flag || argument.rfind(flag + "=", 0) == 0;
}

}  // namespace

std::optional<ConsoleOptions> ConsoleOptions::parse(std::vector<std::string> arguments, std::string& error,
                                                    const OSTServiceSettings::Environment& environment) {
    // The ride-estimate host goes by a shorter flag here.
    for (auto& argument : arguments) {
        if (isFlag(argument, "--ride-host")) {
            argument.replace(0, std::string("--ride-host").size(), "--ride-estimate-host");
        }
    }
    auto settings = OSTServiceSettings::load(arguments, &error, environment);
    if (!settings) {
        return std::nullopt;
    }
    ConsoleOptions options;
    options.serviceSettings = *settings;
    std::optional<std::string> nowText;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--offline") {
            options.offlineAtLaunch = true;
        } else if (argument == "--verbose" || argument == "-v") {
            options.verbose = true;
        } else if (isFlag(argument, "--data-dir")) {
            auto value = valueOf(arguments, i, "--data-dir", error);
            if (!value || value->empty()) {
                error = value ? "--data-dir needs a folder" : error;
                return std::nullopt;
            }
            options.dataDirectory = *value;
        } else if (isFlag(argument, "--now")) {
            nowText = valueOf(arguments, i, "--now", error);
            if (!nowText) {
                return std::nullopt;
            }
        } else if (isFlag(argument, "--tz")) {
            auto value = valueOf(arguments, i, "--tz", error);
            if (!value) {
                return std::nullopt;
            }
            if (!isKnownTimeZone(*value)) {
                error = fmt::format("unknown time zone \"{}\"", *value);
                return std::nullopt;
            }
            options.timeZoneId = *value;
        } else if (isFlag(argument, "--locale")) {
            auto value = valueOf(arguments, i, "--locale", error);
            if (!value || value->empty()) {
                error = value ? "--locale needs a locale identifier" : error;
                return std::nullopt;
            }
            options.localeId = *value;
        } else if (isFlag(argument, "--seed")) {
            auto value = valueOf(arguments, i, "--seed", error);
            if (!value) {
                return std::nullopt;
            }
            int seed = 0;
            auto [end, failure] = std::from_chars(value->data(), value->data() + value->size(), seed);
            if (value->empty() || failure != std::errc() || end != value->data() + value->size() ||
                seed == 0) {
                error = fmt::format("--seed wants a whole number other than 0, not \"{}\"", *value);
                return std::nullopt;
            }
            options.seed = seed;
        } else if (isFlag(argument, "--view")) {
            auto value = valueOf(arguments, i, "--view", error);
            if (!value) {
                return std::nullopt;
            }
            if (*value == "compact") {
                options.view = ConsoleView::compact;
            } else if (*value == "full") {
                options.view = ConsoleView::full;
            } else {
                error = fmt::format("--view wants compact or full, not \"{}\"", *value);
                return std::nullopt;
            }
        } else if (isFlag(argument, "--size")) {
            auto value = valueOf(arguments, i, "--size", error);
            if (!value) {
                return std::nullopt;
            }
            auto size = ost_parseViewportSize(*value);
            if (!size) {
                error = fmt::format("--size wants WIDTHxHEIGHT in points (390x844), not \"{}\"", *value);
                return std::nullopt;
            }
            options.viewport = *size;
        } else if (isFlag(argument, "--script")) {
            auto value = valueOf(arguments, i, "--script", error);
            if (!value) {
                return std::nullopt;
            }
            options.script = *value;
        } else {
            error = fmt::format("unknown option \"{}\"", argument);
            return std::nullopt;
        }
    }
    if (nowText) {
        std::string zone =
            options.timeZoneId.empty() ? DeviceSettings::systemTimeZoneId() : options.timeZoneId;
        options.now = parseInstant(*nowText, zone);
        if (!options.now) {
            error = fmt::format("--now wants yyyy-MM-dd[THH:mm[:ss]][Z|+hh:mm], not \"{}\"", *nowText);
            return std::nullopt;
        }
        if (!options.seed) {
            options.seed = 1;
        }
    }
    return options;
}

std::string ConsoleOptions::usage() {
    return "usage: ostrel-console [options]\n"
           "  --service-root URL        the chain's service (default http://127.0.0.1:8080)\n"
           "  --ride-host URL           the ride-estimate service\n"
           "  --ride-client-id ID       the ride client's identifier\n"
           "  --ride-server-token T     the ride client's server token\n"
           "  --ride-sign-up-root URL   where the ride service's sign-up page is (no ride app)\n"
           "  --request-timeout S       seconds before a request fails\n"
           "  --config FILE             a JSON settings file\n"
           "  --data-dir DIR            keychain, preferences and database (default: the per-user folder)\n"
           "  --now yyyy-MM-ddTHH:mm:ss pins the clock (wall-clock time in --tz, or with Z / +hh:mm)\n"
           "  --seed N                  pins the random choices (default 1 with --now)\n"
           "  --tz ZONE                 the device's time zone (e.g. America/New_York)\n"
           "  --locale ID               the device's locale (e.g. en_US)\n"
           "  --script FILE             reads commands from FILE instead of the terminal\n"
           "  --view compact|full       what a screen shows: what the guest reads and touches (the\n"
           "                            default at a terminal) or every attribute (the default for scripts)\n"
           "  --size WxH                the window's size in points the screens are laid out for\n"
           "                            (default 390x844, a phone held upright)\n"
           "  --offline                 start without a network (\"network on\" brings it)\n"
           "  --verbose                 debug log on standard error\n"
           "  --help                    this text\n"
           "Type \"help\" at the prompt for the commands.\n";
}

}  // namespace ost::console
