/*
 * Starts the sample service as a child process and learns from its first line of output which port
 * it took. The constructor spawns it with port 0, so that the system picks a free one, and waits
 * for that line; the destructor stops the child. Callers ask isAvailable() first and then
 * isRunning(), because root() has a usable port only after the line was understood. Built without
 * OSTREL_SAMPLE_SERVICE_BINARY, the object starts nothing and isRunning() is false.
 */
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace ost::test {

// The sample service as a child process on a free loopback port, stopped (by its process id) when
// this object goes away.
class SampleServiceProcess {
  public:
    SampleServiceProcess() {
#ifdef OSTREL_SAMPLE_SERVICE_BINARY
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, and the read end stays
        // with the parent.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> arguments{OSTREL_SAMPLE_SERVICE_BINARY, "--port", "0", "--quiet"};
        std::vector<char*> argv;
        // These pointers lead into the strings of `arguments`, which must stay unchanged until the
        // spawn is done. The list has to end with a null pointer.
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, arguments[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            // The id has no defined value after a failed spawn, and the destructor signals any
            // positive one.
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        // The parent's write end is closed by now; while it was open, the read end would not
        // report end of file when the child exits early.
        output_ = pipeEnds[0];
        if (pid_ > 0) {
            readPort();
        }
#endif
    }

    ~SampleServiceProcess() {
        // waitpid() follows the signal so that the child is gone and leaves no zombie when the
        // destructor returns.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ >= 0) {
            ::close(output_);
        }
    }

    // Two copies would stop the same process and close the same descriptor twice.
    SampleServiceProcess(const SampleServiceProcess&) = delete;
    SampleServiceProcess& operator=(const SampleServiceProcess&) = delete;

    static bool isAvailable() {
#ifdef OSTREL_SAMPLE_SERVICE_BINARY
        return ::access(OSTREL_SAMPLE_SERVICE_BINARY, X_OK) == 0;
#else
        return false;
#endif
    }

    // True once a port was read; it does not ask whether the process is still alive.
    bool isRunning() const {
        return port_.has_value();
    }
    std::string root() const {
        return "http://127.0.0.1:" + std::to_string(port_.value_or(0));
    }
    const std::string& firstLine() const {
        return firstLine_;
    }

  private:
    // "Listening on 127.0.0.1:PORT" is the first line on standard output.
    void readPort() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string line;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{output_, POLLIN, 0};
            // Waits at most 100 ms at a time so that the deadline is checked again even when the
            // child stays silent.
            if (::poll(&ready, 1, 100) <= 0) {
                continue;
            }
            char c = 0;
            // Reads one byte at a time to stop exactly at the line's end; at end of file the loop
            // ends with what has arrived.
            if (::read(output_, &c, 1) != 1) {
                break;
            }
            if (c == '\n') {
                break;
            }
            line += c;
        }
        firstLine_ = line;
        const std::string prefix = "Listening on ";
        auto colon = line.rfind(':');
        if (line.rfind(prefix, 0) == 0 && colon != std::string::npos) {
            port_ = std::stoi(line.substr(colon + 1));
        }
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<int> port_;
    std::string firstLine_;
};

}  // namespace ost::test
