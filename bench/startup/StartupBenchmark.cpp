// Start-up benchmark: wall time from starting a process to its first frame (offscreen), as the
// median of several runs, for ostrel-app without a session and with a stored one, for a minimal Qt
// Quick program (the baseline) and for the console's first screen. Runs are interleaved so that the
// machine's load falls on all of them alike.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/AppContext.h"
#include "service/OSTKeychainManager.h"

namespace fs = std::filesystem;

namespace {

struct Program {
    std::string label;
    std::vector<std::string> arguments;  // [0] is the binary
    std::string marker;                  // the output that counts as "first frame shown"
    std::vector<double> millis{};
};

// Runs the program with offscreen rendering and stdin from /dev/null; the milliseconds until the
// marker appears on its standard output, none if it never does.
std::optional<double> timeToMarker(const Program& program) {
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv;
        for (const auto& argument : program.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    std::optional<double> result;
    auto deadline = started + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd descriptor{out[0], POLLIN, 0};
        if (poll(&descriptor, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        ssize_t count = read(out[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        seen.append(buffer, static_cast<size_t>(count));
        if (seen.find(program.marker) != std::string::npos) {
            result =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            break;
        }
    }
    kill(child, SIGTERM);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A data folder whose keychain holds a session, as after a sign-in.
void storeSession(const fs::path& folder) {
    ost::AppContextOptions options;
    options.dataDirectory = folder;
    ost::AppContext context(std::move(options));
    ost::OSTKeychainManager::setValue("bench-stored-session-0001",
                                      ost::OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    ost::OSTKeychainManager::setValue("veyra", ost::OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    fs::path scratch = fs::temp_directory_path() / fmt::format("ostrel-startup-{}", getpid());
    fs::path emptyData = scratch / "none";
    fs::path sessionData = scratch / "session";
    fs::create_directories(emptyData);
    storeSession(sessionData);
    // Nothing listens there: the loading screen's fetch fails fast, after the first frame.
    const std::string serviceRoot = "http://127.0.0.1:9";

    std::vector<Program> programs;
    programs.push_back({"minimal Qt Quick program", {OSTREL_MINIMAL_QUICK_BINARY}, "first-frame"});
    programs.push_back({"ostrel-app, no session",
                        {OSTREL_APP_BINARY, "--exit-after-first-frame", "--data-dir", emptyData.string(),
                         "--service-root", serviceRoot},
                        "first-frame"});
    programs.push_back({"ostrel-app, stored session",
                        {OSTREL_APP_BINARY, "--exit-after-first-frame", "--data-dir", sessionData.string(),
                         "--service-root", serviceRoot},
                        "first-frame"});
#ifdef OSTREL_CONSOLE_BINARY
    programs.push_back(
        {"ostrel-console, first screen",
         {OSTREL_CONSOLE_BINARY, "--data-dir", emptyData.string(), "--service-root", serviceRoot},
         "screen "});
#endif

    for (auto& program : programs) {  // warm the file cache
        timeToMarker(program);
    }
    for (int run = 0; run < runs; ++run) {
        for (auto& program : programs) {
            if (auto millis = timeToMarker(program)) {
                program.millis.push_back(*millis);
            }
        }
    }
    fs::remove_all(scratch);

    fmt::print("Start-up to first frame (offscreen), median of {} runs\n", runs);
    double baseline = median(programs[0].millis);
    bool met = true;
    for (const auto& program : programs) {
        if (program.millis.empty()) {
            fmt::print("  {:<30} no first frame\n", program.label);
            met = false;
            continue;
        }
        double value = median(program.millis);
        std::string ratio =
            &program == &programs[0] ? "baseline" : fmt::format("{:.2f} x baseline", value / baseline);
        fmt::print("  {:<30} {:7.1f} ms   {}\n", program.label, value, ratio);
        if (program.label.rfind("ostrel-app", 0) == 0 && (value > 1.2 * baseline || value >= 400)) {
            met = false;
        }
    }
    fmt::print("Targets (ostrel-app within 1.2 x baseline and under 400 ms): {}\n", met ? "met" : "NOT met");
    return 0;
}
