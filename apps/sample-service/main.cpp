// ostrel-sample-service: plays the chain's JSON service and the ride-estimate interface for the
// demo and for tests.

#include <fmt/format.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "DemoDataLoader.h"
#include "LocalCalendar.h"
#include "PasswordHasher.h"
#include "SampleServer.h"
#include "ServiceClock.h"
#include "ServiceOptions.h"

#ifndef OSTREL_INSTALLED_DATA_FROM_BINARY
// Taken relative to the folder of the executable, not the working directory. The build can define
// another value.
#define OSTREL_INSTALLED_DATA_FROM_BINARY "../share/ostrel"
#endif

namespace {

using namespace ost::sample;

// The demo data beside the binary in a build folder, else in the installed data folder; the source
// checkout's copy only in a build tree that was configured to know it.
std::filesystem::path defaultDataFile() {
    std::error_code error;
    // On Linux this link names the running executable, so the search does not depend on how the
    // program was started. With the error_code overload a failure skips the search instead of
    // throwing.
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path installed;
    if (!error) {
        // For a binary in /opt/demo/bin the default gives
        // /opt/demo/share/ostrel/sample-service/demo.json once the ".." is folded away.
        installed =
            (executable.parent_path() / OSTREL_INSTALLED_DATA_FROM_BINARY / "sample-service" / "demo.json")
                .lexically_normal();
        for (const auto& candidate : {executable.parent_path() / "data" / "demo.json", installed}) {
            if (std::filesystem::exists(candidate, error)) {
                return candidate;
            }
        }
    }
#ifdef OSTREL_SAMPLE_SOURCE_DATA
    return OSTREL_SAMPLE_SOURCE_DATA;
#else
    // Reached when neither candidate exists, or with an empty path when the link could not be
    // read; the caller gets no other sign of it.
    return installed;
#endif
}

int hashPassword(const ServiceOptions& options) {
    std::string password;
    if (options.passwordToHash) {
        // A password given in the options wins; otherwise one line is read, without its newline.
        // An empty line still counts as input, and only a failed read returns 2.
        password = *options.passwordToHash;
    } else if (!std::getline(std::cin, password)) {
        fmt::print(stderr, "ostrel-sample-service: no password on standard input\n");
        return 2;
    }
    auto stored = PasswordHasher::hash(password);
    if (stored.empty()) {
        fmt::print(stderr, "ostrel-sample-service: could not hash the password\n");
        return 1;
    }
    fmt::print("{}\n", stored);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pid_t parent = getppid();  // before anything can make an orphan of this process
    std::string error;
    auto options = ServiceOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        fmt::print(stderr, "ostrel-sample-service: {}\n{}", error, ServiceOptions::usage());
        return 2;
    }
    if (options->help) {
        fmt::print("{}", ServiceOptions::usage());
        return 0;
    }
    if (options->hashPassword) {
        return hashPassword(*options);
    }

    auto clock = std::make_unique<ServiceClock>();
    if (options->now) {
        auto start = LocalCalendar::parseLocal(*options->now);
        if (!start) {
            fmt::print(stderr, "ostrel-sample-service: --now needs yyyy-MM-dd or yyyy-MM-ddTHH:mm:ss\n");
            return 2;
        }
        clock = std::make_unique<ServiceClock>(*start, false);
    }

    std::filesystem::path dataFile =
        options->dataFile ? std::filesystem::path(*options->dataFile) : defaultDataFile();
    DemoData data;
    try {
        data = DemoDataLoader::fromFile(dataFile, clock->now());
    } catch (const std::exception& failure) {
        fmt::print(stderr, "ostrel-sample-service: {}\n", failure.what());
        return 1;
    }
    if (options->rideServerToken) {
        data.rideServerToken = *options->rideServerToken;
    }

    // SIGINT and SIGTERM are taken by one waiting thread, so stopping never runs in a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // The parent's end, however it comes (SIGKILL included), reaches the stopper as a SIGTERM. A
    // parent gone before this point has already made an orphan of the service: it stops at once.
    if (options->exitWithParent && (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)) {
        fmt::print(stderr, "ostrel-sample-service: the process that started it has ended\n");
        return 1;
    }

    SampleServer server(*clock, std::move(data));
    server.serveMedia(dataFile.parent_path() / "media");
    if (options->publicAddress) {
        server.setPublicAddress(*options->publicAddress);
    }
    if (options->testClock) {
        server.enableTestClock(*clock);
    }
    if (!options->quiet) {
        server.setRequestLogger([](const std::string& line) { fmt::print(stderr, "{}\n", line); });
        server.activity().setObserver([](const ActivityLog::Entry& entry) {
            fmt::print(stderr, "{}: {}\n", entry.kind, entry.details.dump());
        });
    }
    if (options->testFaults) {
        server.enableFaultInjection();
    }
    int port = server.bind(options->bindAddress, options->port);
    if (port < 0) {
        fmt::print(stderr, "ostrel-sample-service: cannot listen on {}:{}\n", options->bindAddress,
                   options->port);
        return 1;
    }
    fmt::print("Listening on {}:{}\n", options->bindAddress, port);
    std::fflush(stdout);

    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that arrives before the accept loop has started would otherwise be lost.
        while (!finished && !server.isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        server.stop();
    });
    bool served = server.run();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
