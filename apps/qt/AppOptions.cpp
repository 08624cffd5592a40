#include "AppOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace ost {

std::string AppOptions::usage() {
    return "usage: ostrel-app [--self-test | --tour DIR] [--service-root URL] [--data-dir DIR]\n"
           "                  [--now yyyy-MM-dd[THH:mm:ss]] [--tz ZONE] [--locale ID] [--verbose]\n"
           "                  [--ride-estimate-host URL] [--ride-client-id ID] [--ride-server-token TOKEN]\n"
           "                  [--request-timeout SECONDS] [--config FILE] [--exit-after-first-frame]\n"
           "                  [--appearance light|dark] [--text-scale FACTOR] [--size WxH]\n"
           "                  [--tour-steps full|short]\n"
           "\n"
           "  --self-test     load every QML file and a screen with every element kind; exit 1 on any QML "
           "error\n"
           "  --tour DIR      run the guest journey offscreen against a sample service started on a free\n"
           "                  port and write one PNG per step into DIR (01-signin.png, ...); its clock\n"
           "                  starts at 2025-06-12T08:10 in America/New_York unless --now / --tz say\n"
           "                  otherwise\n"
           "  --appearance    light or dark, whatever the desktop says (the guest's own choice in App\n"
           "                  Settings still wins)\n"
           "  --text-scale    the system's text size, from 1 (normal) to 2, whatever the desktop says\n"
           "  --size WxH      the window's size in points (default 390x844, a phone held upright)\n"
           "  --tour-steps    full: the whole guest journey (the default); short: sign-in, the\n"
           "                  reservation list, My Stay, a form and an alert\n"
#ifdef OSTREL_DEVELOPER_TOOLS
           "  Developer panel: Ctrl+D (network, Bluetooth, beacons, location, reminders).\n"
#endif
        ;
}

namespace {

std::optional<double> parseTextScale(const std::string& text) {
    double factor = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (problem != std::errc() || end != text.data() + text.size() || !(factor >= 1 && factor <= 2)) {
        return std::nullopt;
    }
    return factor;
}

}  // namespace

std::optional<AppOptions> AppOptions::parse(std::vector<std::string> arguments, std::string* error,
                                            bool* help) {
    AppOptions options;
    *help = false;
    options.serviceRootGiven =
        std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
            return argument == "--service-root" || argument.rfind("--service-root=", 0) == 0;
        });
    auto settings = OSTServiceSettings::load(arguments, error);
    if (!settings) {
        return std::nullopt;
    }
    options.service = *settings;

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string argument = arguments[index];
        std::string inlineValue;
        bool hasInlineValue = false;
        if (auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            hasInlineValue = true;
        }
        auto value = [&](std::string& into) {
            if (hasInlineValue) {
                into = inlineValue;
                return true;
            }
            if (index + 1 >= arguments.size()) {
                *error = fmt::format("{} needs a value", argument);
                return false;
            }
            into = arguments[++index];
            return true;
        };
        bool ok = true;
        if (argument == "--help" || argument == "-h") {
            *help = true;
            return options;
        } else if (argument == "--self-test") {
            options.mode = Mode::selfTest;
        } else if (argument == "--tour") {
            options.mode = Mode::tour;
            ok = value(options.tourDirectory);
        } else if (argument == "--data-dir") {
            ok = value(options.dataDirectory);
        } else if (argument == "--now") {
            ok = value(options.now);
        } else if (argument == "--tz") {
            ok = value(options.timeZone);
        } else if (argument == "--locale") {
            ok = value(options.locale);
        } else if (argument == "--appearance") {
            std::string scheme;
            ok = value(scheme);
            if (ok && scheme == "light") {
                options.appearance = SystemColorScheme::light;
            } else if (ok && scheme == "dark") {
                options.appearance = SystemColorScheme::dark;
            } else if (ok) {
                *error = fmt::format("--appearance wants light or dark, not \"{}\"", scheme);
                return std::nullopt;
            }
        } else if (argument == "--text-scale") {
            std::string factor;
            ok = value(factor);
            if (ok) {
                options.textScale = parseTextScale(factor);
                if (!options.textScale) {
                    *error = fmt::format("--text-scale wants a factor from 1 to 2, not \"{}\"", factor);
                    return std::nullopt;
                }
            }
        } else if (argument == "--size") {
            std::string text;
            ok = value(text);
            if (ok) {
                options.size = ost_parseViewportSize(text);
                if (!options.size) {
                    *error = fmt::format("--size wants WIDTHxHEIGHT in points (390x844), not \"{}\"", text);
                    return std::nullopt;
                }
            }
        } else if (argument == "--tour-steps") {
            std::string text;
            ok = value(text);
            if (ok && text != "full" && text != "short") {
                *error = fmt::format("--tour-steps wants full or short, not \"{}\"", text);
                return std::nullopt;
            }
            options.tourSteps = text == "short" ? TourSteps::brief : TourSteps::full;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--exit-after-first-frame") {
            options.exitAfterFirstFrame = true;
        } else {
            *error = fmt::format("unknown argument \"{}\"", arguments[index]);
            return std::nullopt;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    if (options.mode == Mode::tour) {
        if (options.now.empty()) {
            options.now = kTourNow;
        }
        if (options.timeZone.empty()) {
            options.timeZone = kTourTimeZone;
        }
    }
    return options;
}

}  // namespace ost
