#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "PasswordHasher.h"

extern char** environ;

namespace ost::sample::test {

namespace {

// The service binary as a child process, its standard output on a pipe.
class ChildService {
  public:
    explicit ChildService(std::vector<std::string> arguments) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        arguments.insert(arguments.begin(), OSTREL_SAMPLE_SERVICE_BINARY);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }

    ~ChildService() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }

    std::string firstLine() {
        std::string line;
        char c = 0;
        pollfd ready{out_, POLLIN, 0};
        while (poll(&ready, 1, 10000) == 1 && read(out_, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return line;
    }

    // The exit status, or -1 if the process did not end within ten seconds.
    int exitStatus() {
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

    void terminate() { kill(pid_, SIGTERM); }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace

TEST(CommandLineTest, PortZeroPrintsTheChosenPortFirstAndSigtermStopsCleanly) {
    ChildService service(
        {"--port", "0", "--quiet", "--now", "2026-03-10T10:00:00", "--data", OSTREL_SAMPLE_DEMO_DATA});
    std::smatch match;
    std::string line = service.firstLine();
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(Listening on 127\.0\.0\.1:(\d+))"))) << line;

    httplib::Client client("127.0.0.1", std::stoi(match[1]));
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    auto signIn = client.Post("/v1/session",
                              R"({"credentials_type":"veyra","credentials":{"veyra_number":"200145877",)"
                              R"("password":"harbour-lights"},"device_id":"D"})",
                              "application/json");
    ASSERT_TRUE(signIn);
    auto session = nlohmann::json::parse(signIn->body)["session_id"].get<std::string>();
    auto stays = client.Get("/v1/reservations", {{"Authorization", session}});
    ASSERT_TRUE(stays);
    EXPECT_NE(stays->body.find(R"("checkin_date":"2026-03-10")"), std::string::npos);

    service.terminate();
    EXPECT_EQ(service.exitStatus(), 0);
}

TEST(CommandLineTest, BadArgumentsAndDataFilesEndWithAnError) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    for (const auto& [arguments, status] :
         std::vector<Case>{{{"--port", "70000"}, 2},
                           {{"--port"}, 2},
                           {{"--listen"}, 2},
                           {{"--now", "2026-13-01"}, 2},
                           {{"--port", "0", "--data", "/nonexistent/demo.json"}, 1}}) {
        ChildService service(arguments);
        EXPECT_EQ(service.exitStatus(), status) << arguments[0];
    }
}

TEST(CommandLineTest, HashPasswordPrintsAStoredFormThatVerifies) {
    ChildService service({"--hash-password", "harbour-lights"});
    auto stored = service.firstLine();
    EXPECT_EQ(service.exitStatus(), 0);
    EXPECT_TRUE(PasswordHasher::verify("harbour-lights", stored)) << stored;
    EXPECT_FALSE(PasswordHasher::verify("harbour-light", stored));
}

}  // namespace ost::sample::test
