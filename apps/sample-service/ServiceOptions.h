#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ost::sample {

// The command line of ostrel-sample-service.
struct ServiceOptions {
    static constexpr int defaultPort = 8080;

    std::string bindAddress = "127.0.0.1";
    int port = defaultPort;
    std::optional<std::string> dataFile;
    std::optional<std::string> now;  // "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm:ss", local time
    std::optional<std::string> rideServerToken;
    std::optional<std::string> publicAddress;  // "http://HOST[:PORT]" for picture addresses
    bool quiet = false;
    bool exitWithParent = false;  // stop when the process that started it ends, however it ends
    bool testClock = false;       // "POST /test/clock" moves the clock on, for scripted tests
    bool testFaults = false;      // installs the fault-injection endpoint for tests
    bool help = false;
    bool hashPassword = false;
    std::optional<std::string> passwordToHash;  // none: read one line from standard input

    // The options, or none with `error` set to what was wrong.
    static std::optional<ServiceOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string usage();
};

}  // namespace ost::sample
