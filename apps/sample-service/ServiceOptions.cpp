#include "ServiceOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <regex>

namespace ost::sample {

std::optional<ServiceOptions> ServiceOptions::parse(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    ServiceOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        auto value = [&]() -> std::optional<std::string> {
            if (!hasValue) {
                error = fmt::format("{} needs a value", flag);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--quiet") {
            options.quiet = true;
        } else if (flag == "--exit-with-parent") {
            options.exitWithParent = true;
        } else if (flag == "--test-clock") {
            options.testClock = true;
        } else if (flag == "--test-faults") {
            options.testFaults = true;
        } else if (flag == "--hash-password") {
            options.hashPassword = true;
            if (hasValue && arguments[i + 1].rfind("--", 0) != 0) {
                options.passwordToHash = arguments[++i];
            }
        } else if (flag == "--bind" || flag == "--data" || flag == "--now" || flag == "--ride-server-token" ||
                   flag == "--port" || flag == "--public-address") {
            auto text = value();
            if (!text) {
                return std::nullopt;
            }
            if (flag == "--bind") {
                options.bindAddress = *text;
            } else if (flag == "--data") {
                options.dataFile = *text;
            } else if (flag == "--now") {
                options.now = *text;
            } else if (flag == "--ride-server-token") {
                options.rideServerToken = *text;
            } else if (flag == "--public-address") {
                // Only a scheme, a host and a port: the address is put into every answer as given.
                static const std::regex plainAddress(
                    R"(https?://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?/?)");
                if (!std::regex_match(*text, plainAddress)) {
                    error = fmt::format("--public-address needs http://HOST[:PORT], not \"{}\"", *text);
                    return std::nullopt;
                }
                options.publicAddress = text->back() == '/' ? text->substr(0, text->size() - 1) : *text;
            } else {
                int port = -1;
                auto [end, failure] = std::from_chars(text->data(), text->data() + text->size(), port);
                if (failure != std::errc() || end != text->data() + text->size() || port < 0 ||
                    port > 65535) {
                    error = fmt::format("--port needs a number from 0 to 65535, not \"{}\"", *text);
                    return std::nullopt;
                }
                options.port = port;
            }
        } else {
            error = fmt::format("unknown option \"{}\"", flag);
            return std::nullopt;
        }
    }
    return options;
}

std::string ServiceOptions::usage() {
    return fmt::format(
        "Usage: ostrel-sample-service [options]\n"
        "  --bind ADDRESS             address to listen on (default 127.0.0.1)\n"
        "  --port N                   port to listen on; 0 picks a free one (default {})\n"
        "  --data FILE                data file (default data/demo.json next to the binary or in the "
        "sources)\n"
        "  --now yyyy-MM-dd[THH:mm:ss]  start the service's clock at this local time\n"
        "  --ride-server-token TOKEN  server token the ride estimates accept (default: the data file's)\n"
        "  --public-address URL       http://HOST[:PORT] that clients reach the service on, for picture\n"
        "                             addresses (default: the address it listens on)\n"
        "  --quiet                    no request or activity lines on standard error\n"
        "  --exit-with-parent         stop when the process that started it ends (even when killed)\n"
        "  --test-clock               let POST /test/clock move the service's clock on (for tests)\n"
        "  --test-faults              for tests only: PUT/DELETE /test/faults make chosen requests fail\n"
        "  --hash-password [PASSWORD] print the stored form of a password (read from standard input\n"
        "                             when not given) and exit\n"
        "The first line on standard output is \"Listening on ADDRESS:PORT\".\n",
        defaultPort);
}

}  // namespace ost::sample
