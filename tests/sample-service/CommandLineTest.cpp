#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ChildService.h"
#include "PasswordHasher.h"

namespace ost::sample::test {

TEST(CommandLineTest, PortZeroPrintsTheChosenPortFirstAndSigtermStopsCleanly) {
    ChildService service(
        {"--port", "0", "--quiet", "--now", "2026-03-10T10:00:00", "--data", OSTREL_SAMPLE_DEMO_DATA});
    std::smatch match;
    std::string line = service.firstLine();
    // The pattern must match the whole line, so any output printed ahead of the listening line
    // fails here. The assertion also guards the use of `match[1]` below.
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
    // The stay's arrival day equals the day passed with --now, which shows that the demo dates
    // follow that option and not the real clock.
    EXPECT_NE(stays->body.find(R"("checkin_date":"2026-03-10")"), std::string::npos);

    service.terminate();
    // A child killed by an unhandled SIGTERM would give 143, so 0 means that it caught the signal
    // and exited normally.
    EXPECT_EQ(service.exitStatus(), 0);
}

// What is left of the service after the process that started it was killed: its exit status once it
// has stopped (it was adopted by this test process), -1 if it was still running after `patience`.
int exitStatusAfterItsParentIsKilled(const std::vector<std::string>& extraArguments,
                                     std::chrono::milliseconds patience) {
    // Orphans are adopted here rather than by init, so that the service's end can be waited for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int pidPipe[2];
    int outPipe[2];
    if (pipe(pidPipe) != 0 || pipe(outPipe) != 0) {
        return -2;
    }
    pid_t parent = fork();
    if (parent == 0) {
        pid_t service = fork();
        if (service == 0) {
            dup2(outPipe[1], STDOUT_FILENO);
            std::vector<std::string> arguments{
                OSTREL_SAMPLE_SERVICE_BINARY, "--port", "0", "--quiet", "--data", OSTREL_SAMPLE_DEMO_DATA};
            arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
            std::vector<char*> argv;
            for (auto& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        (void)!write(pidPipe[1], &service, sizeof service);
        for (;;) {
            pause();  // until killed
        }
    }
    close(pidPipe[1]);
    close(outPipe[1]);
    pid_t service = -1;
    if (read(pidPipe[0], &service, sizeof service) != sizeof service) {
        return -2;
    }
    // Listening: past the point where it asked to end with its parent.
    char byte = 0;
    while (read(outPipe[0], &byte, 1) == 1 && byte != '\n') {
    }
    kill(parent, SIGKILL);
    waitpid(parent, nullptr, 0);
    int status = -1;
    for (auto waited = std::chrono::milliseconds(0); waited < patience;
         waited += std::chrono::milliseconds(50)) {
        if (waitpid(service, &status, WNOHANG) == service) {
            close(pidPipe[0]);
            close(outPipe[0]);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(service, SIGKILL);
    waitpid(service, nullptr, 0);
    close(pidPipe[0]);
    close(outPipe[0]);
    return -1;
}

TEST(CommandLineTest, WithExitWithParentTheServiceStopsCleanlyWhenItsParentIsKilled) {
    EXPECT_EQ(exitStatusAfterItsParentIsKilled({"--exit-with-parent"}, std::chrono::seconds(10)), 0);
    // Without it, it outlives its parent (the test stops it after a second).
    EXPECT_EQ(exitStatusAfterItsParentIsKilled({}, std::chrono::seconds(1)), -1);
}

TEST(CommandLineTest, BadArgumentsAndDataFilesEndWithAnError) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Arguments that are missing a value or carry an invalid one end with 2, while a well-formed
    // command line whose data file cannot be read ends with 1. The public address must be http
    // without a path or stray characters.
    for (const auto& [arguments, status] :
         std::vector<Case>{{{"--port", "70000"}, 2},
                           {{"--port"}, 2},
                           {{"--listen"}, 2},
                           {{"--now", "2026-13-01"}, 2},
                           {{"--public-address", "ftp://hotel.example"}, 2},
                           {{"--public-address", "http://hotel.example/media"}, 2},
                           {{"--public-address", "http://hotel.example\"><x"}, 2},
                           {{"--port", "0", "--data", "/nonexistent/demo.json"}, 1}}) {
        ChildService service(arguments);
        // Nothing stops the child here. If it accepted the arguments and kept serving, this would
        // wait ten seconds and give -1, which matches no expected status.
        EXPECT_EQ(service.exitStatus(), status) << arguments[0];
    }
}

TEST(CommandLineTest, HashPasswordPrintsAStoredFormThatVerifies) {
    ChildService service({"--hash-password", "harbour-lights"});
    auto stored = service.firstLine();
    EXPECT_EQ(service.exitStatus(), 0);
    EXPECT_TRUE(PasswordHasher::verify("harbour-lights", stored)) << stored;
    // One letter short of the real password, so a comparison that accepted a prefix would fail
    // here.
    EXPECT_FALSE(PasswordHasher::verify("harbour-light", stored));
}

TEST(CommandLineTest, PictureAddressesUseThePublicAddressGiven) {
    // The address is given with a trailing slash, yet the expected picture addresses have a single
    // slash before "media", so the service has to join the two without doubling it.
    ChildService service({"--port", "0", "--quiet", "--now", "2026-03-10T10:00:00", "--data",
                          OSTREL_SAMPLE_DEMO_DATA, "--public-address", "http://hotel-lan.example:9000/"});
    int port = service.listeningPort();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto signIn = client.Post("/v1/session",
                              R"({"credentials_type":"veyra","credentials":{"veyra_number":"200145877",)"
                              R"("password":"harbour-lights"},"device_id":"D"})",
                              "application/json");
    ASSERT_TRUE(signIn);
    auto session = nlohmann::json::parse(signIn->body)["session_id"].get<std::string>();
    auto stays = client.Get("/v1/reservations", {{"Authorization", session}});
    ASSERT_TRUE(stays);
    EXPECT_NE(stays->body.find(R"("http://hotel-lan.example:9000/media/)"), std::string::npos);
    EXPECT_EQ(stays->body.find("127.0.0.1"), std::string::npos);
}

}  // namespace ost::sample::test
