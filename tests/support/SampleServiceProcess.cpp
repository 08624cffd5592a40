/*
 * Runs the sample service as a child process, learns its port from the first line it prints and
 * ends it with a signal. A failed start leaves the port at 0 and a reason in `failure_`, so
 * callers check `started()` before using `root()`. Arguments and environment are built before the
 * fork, so the child has nothing left to allocate.
 */
#include "support/SampleServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <regex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace ost::test {

namespace {

// The wall-clock time of `now` in the zone, as the service's --now flag takes it.
std::string localTimeText(const std::string& timeZoneId, Date now) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `previous` only
    // tells whether TZ was set. TZ belongs to the whole process, so it is put back before
    // returning.
    std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", timeZoneId.c_str(), 1);
    ::tzset();
    std::time_t seconds = static_cast<std::time_t>(now.secondsSince1970);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    // The text takes 19 characters and a terminator: 1425571200 in America/New_York becomes
    // 2015-03-05T11:00:00.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Reads one byte at a time so that nothing after the newline is consumed. Timeout, error and end
// of file all return what has arrived so far.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    char c = 0;
    while (true) {
        // Worked out again for each byte, so the timeout covers the whole line. The check for time
        // left comes before poll, which would take a negative timeout as endless.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1 ||
            ::read(fd, &c, 1) != 1 || c == '\n') {
            return line;
        }
        line.push_back(c);
    }
}

}  // namespace

SampleServiceProcess::SampleServiceProcess() : SampleServiceProcess(std::nullopt) {}

SampleServiceProcess::SampleServiceProcess(const std::string& timeZoneId, Date now)
    : SampleServiceProcess(StartClock{timeZoneId, now}) {}

SampleServiceProcess::SampleServiceProcess(const std::optional<StartClock>& clock) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        failure_ = "pipe failed";
        return;
    }
    // Port 0 lets the system choose a free port, which the service then reports.
    std::vector<std::string> arguments{OSTREL_SAMPLE_SERVICE_BINARY, "--port", "0", "--quiet"};
    if (clock) {
        arguments.push_back("--now");
        arguments.push_back(localTimeText(clock->timeZoneId, clock->now));
    }
    // These pointers refer into `arguments`, which must not change from here until execve.
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The inherited TZ is dropped when a clock is given, so the child sees a single TZ entry.
        if (!clock || std::strncmp(*entry, "TZ=", 3) != 0) {
            environment.emplace_back(*entry);
        }
    }
    if (clock) {
        environment.push_back("TZ=" + clock->timeZoneId);
    }
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // fork and exec rather than posix_spawn, so that the child can ask to die with the test: a test
    // that crashes must not leave a service running. Only async-signal-safe calls follow the fork.
    pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come; a changed
        // parent id reveals that.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(fds[1], STDOUT_FILENO);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        failure_ =
            std::string("could not start ") + OSTREL_SAMPLE_SERVICE_BINARY + ": " + std::strerror(errno);
        return;
    }
    // The read end stays open while the child runs, so a later line on its output never kills it.
    output_ = fds[0];
    // If execve fails, the child exits and the pipe reaches its end, because the parent has closed
    // its own write end. The wait then stops at once instead of after 20 seconds.
    std::string line = readLine(output_, std::chrono::seconds(20));
    std::smatch match;
    static const std::regex listening(R"(Listening on 127\.0\.0\.1:(\d+))");
    if (std::regex_search(line, match, listening)) {
        port_ = std::stoi(match[1].str());
    } else {
        // The child may still be running here; `pid_` stays set so that the destructor ends it.
        failure_ = "the sample service said \"" + line + "\" instead of where it listens";
    }
}

SampleServiceProcess::~SampleServiceProcess() {
    stop();
    if (output_ >= 0) {
        ::close(output_);
    }
}

void SampleServiceProcess::stop() {
    if (pid_ <= 0) {
        return;
    }
    // Clearing `pid_` first makes a second call, such as the destructor's, return early.
    pid_t child = std::exchange(pid_, -1);
    port_ = 0;
    ::kill(child, SIGTERM);
    // Allows about 3 seconds (300 waits of 10 ms) for a normal exit before SIGKILL. Either way
    // waitpid collects the child, so no zombie stays behind.
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

std::string SampleServiceProcess::root() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace ost::test
