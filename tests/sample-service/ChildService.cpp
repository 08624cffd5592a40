/*
 * Starts the service binary with its standard output on a pipe, reads what it prints, and collects
 * how it ended. The constructor spawns the child, and the reading methods then consume the pipe in
 * order, so listeningPort has to be the first read. Once exitStatus has reaped the child, the pid
 * is forgotten and the destructor has nothing left to kill.
 */
#include "ChildService.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

extern char** environ;

namespace ost::sample::test {

ChildService::ChildService(std::vector<std::string> arguments) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order added, so the pipe must be copied to standard
    // output before its original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    arguments.insert(arguments.begin(), OSTREL_SAMPLE_SERVICE_BINARY);
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        // These pointers refer to the strings in `arguments`, which must stay unchanged until the
        // spawn.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the child's exit shows up as end of file on the pipe.
    close(fds[1]);
    out_ = fds[0];
}

ChildService::~ChildService() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(out_);
}

// Reading one byte at a time leaves everything after the newline in the pipe. A timeout or end of
// file returns what has arrived so far, possibly nothing.
std::string ChildService::firstLine() {
    std::string line;
    char c = 0;
    pollfd ready{out_, POLLIN, 0};
    while (poll(&ready, 1, 10000) == 1 && read(out_, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

int ChildService::listeningPort() {
    std::smatch match;
    std::string line = firstLine();
    if (!std::regex_match(line, match, std::regex(R"(Listening on .+:(\d+))"))) {
        ADD_FAILURE() << "not a listening line: " << line;
        return -1;
    }
    return std::stoi(match[1]);
}

// Polls 1000 times, 10 ms apart. Death by signal is reported as 128 plus the signal number, so
// SIGTERM (15) gives 143 and cannot pass for a clean 0. After a timeout `pid_` is kept, so the
// destructor still kills the child.
int ChildService::exitStatus() {
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Only sends the signal, so call it while the child is unreaped and follow it with exitStatus.
void ChildService::terminate() {
    kill(pid_, SIGTERM);
}

long ChildService::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so the next token read is again a key.
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace ost::sample::test
