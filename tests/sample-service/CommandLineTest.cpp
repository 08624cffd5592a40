/*
 * Runs the real service binary with different command lines and judges it from outside, by its
 * first output line, its HTTP answers and its exit status. Tests that talk to the service ask for
 * port 0 and learn the chosen port from the listening line, so they need no fixed free port. The
 * error and hashing tests expect the process to end by itself.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>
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
