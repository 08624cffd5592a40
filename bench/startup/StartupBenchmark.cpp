// Start-up benchmark: wall time from starting a process to its first frame (offscreen), as the
// median of several runs, for ostrel-app without a session and with a stored one, for a minimal Qt
// Quick program (the baseline), for a hand-written static copy of the sign-in screen (the floor for
// the screen shown without a session) and for the console's first screen; and each window's resident
// memory at its first frame beside the minimal program's. Runs are interleaved so that the machine's
// load falls on all of them alike.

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
#include <fstream>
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
    std::vector<double> residentMegabytes{};
};

struct FirstFrame {
    double millis = 0;
    double residentMegabytes = 0;
};

// The process's resident set (VmRSS) in megabytes; 0 when it cannot be read.
double residentMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

// Runs the program with offscreen rendering and stdin from /dev/null; the milliseconds until the
// marker appears on its standard output and its resident memory then, none if it never does.
std::optional<FirstFrame> timeToMarker(const Program& program) {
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
    std::optional<FirstFrame> result;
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
            double millis =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            result = FirstFrame{millis, residentMegabytes(child)};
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
    programs.push_back({"hand-written sign-in copy", {OSTREL_SIGN_IN_COPY_BINARY}, "first-frame"});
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
            if (auto frame = timeToMarker(program)) {
                program.millis.push_back(frame->millis);
                program.residentMegabytes.push_back(frame->residentMegabytes);
            }
        }
    }
    fs::remove_all(scratch);

    fmt::print("Start-up to first frame (offscreen), median of {} runs\n", runs);
    double baseline = median(programs[0].millis);
    double copy = median(programs[1].millis);
    double baselineMemory = median(programs[0].residentMegabytes);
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
        bool app = program.label.rfind("ostrel-app", 0) == 0;
        bool signIn = program.label == "ostrel-app, no session";
        if (signIn && copy > 0) {
            ratio += fmt::format(", {:.2f} x hand-written copy", value / copy);
        }
        fmt::print("  {:<30} {:7.1f} ms   {}\n", program.label, value, ratio);
        if (signIn && (value > 1.25 * copy || value > 1.5 * baseline)) {
            met = false;
        } else if (app && !signIn && value > 1.2 * baseline) {
            met = false;
        }
    }
    fmt::print("Resident memory at the first frame, median\n");
    for (const auto& program : programs) {
        if (program.residentMegabytes.empty() || program.label.rfind("ostrel-console", 0) == 0) {
            continue;
        }
        double value = median(program.residentMegabytes);
        std::string ratio =
            &program == &programs[0] ? "baseline" : fmt::format("{:.2f} x baseline", value / baselineMemory);
        fmt::print("  {:<30} {:7.1f} MB   {}\n", program.label, value, ratio);
        if (program.label.rfind("ostrel-app", 0) == 0 && value > 1.3 * baselineMemory) {
            met = false;
        }
    }
    fmt::print(
        "Targets (no session within 1.25 x the copy and 1.5 x baseline, stored session within 1.2 x "
        "baseline, memory within 1.3 x baseline): {}\n",
        met ? "met" : "NOT met");
    return 0;
}
