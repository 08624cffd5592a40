#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "service/OSTServiceSettings.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

class ServiceSettingsTest : public ::testing::Test {
  protected:
    // Gives load a lookup over `variables_` in place of the real environment, so the machine's own
    // settings can't affect a test. An unset name gives nullptr, as getenv does. The pointer
    // belongs to the map's string and holds until that entry is changed or removed.
    OSTServiceSettings::Environment environment() {
        return [this](const char* name) -> const char* {
            auto found = variables_.find(name);
            return found == variables_.end() ? nullptr : found->second.c_str();
        };
    }

    // The file name is fixed, so a second call in the same test replaces the first file.
    std::string writeConfig(const std::string& contents) {
        auto path = (context_.dataDirectory() / "service.json").string();
        AtomicFile::write(path, contents);
        return path;
    }

    TestContext context_;
    std::map<std::string, std::string> variables_;
};

TEST_F(ServiceSettingsTest, DefaultsPointAtTheSampleServiceWithNoKeys) {
    // With no arguments, no variables and no file, what load returns is the defaults alone.
    std::vector<std::string> arguments;
    std::string error;
    auto settings = OSTServiceSettings::load(arguments, &error, environment());
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->serviceRoot, "http://127.0.0.1:8080");
    EXPECT_EQ(settings->rideEstimateHost, "http://127.0.0.1:8080");
    EXPECT_TRUE(settings->rideClientId.empty());
    EXPECT_TRUE(settings->rideServerToken.empty());
    EXPECT_EQ(settings->rideSignUpRoot, "https://m.uber.com");
}

// Values overlap on purpose: the service root is set in file, environment and flag, and the flag
// wins; the client id is in file and environment, and the environment wins; the estimate host and
// timeout are in the file alone and come through.
TEST_F(ServiceSettingsTest, FlagsBeatTheEnvironmentWhichBeatsTheFile) {
    std::string config = writeConfig(
        R"({"service_root":"https://file.example/","ride_estimate_host":"https://rides.file.example",
            "ride_client_id":"file-client","ride_server_token":"file-token","request_timeout":12})");
    variables_["OSTREL_CONFIG"] = config;
    variables_["OSTREL_RIDE_CLIENT_ID"] = "env-client";
    variables_["OSTREL_SERVICE_ROOT"] = "https://env.example";
    variables_["OSTREL_RIDE_SIGN_UP_ROOT"] = "https://join.rides.example/";
    // Uses both spellings, `--name=value` and `--name value`, mixed with flags that are not
    // settings.
    std::vector<std::string> arguments{
        "--screen",   "signin",   "--service-root=http://127.0.0.1:9001//", "--ride-server-token",
        "flag-token", "--verbose"};
    std::string error;
    auto settings = OSTServiceSettings::load(arguments, &error, environment());
    ASSERT_TRUE(settings.has_value()) << error;

    // Trailing slashes are dropped, however many there are here: `9001//` becomes `9001`. Paths
    // beginning with a slash can then be appended to the root.
    EXPECT_EQ(settings->serviceRoot, "http://127.0.0.1:9001");
    EXPECT_EQ(settings->rideEstimateHost, "https://rides.file.example");
    EXPECT_EQ(settings->rideClientId, "env-client");
    EXPECT_EQ(settings->rideServerToken, "flag-token");
    EXPECT_EQ(settings->rideSignUpRoot, "https://join.rides.example");
    EXPECT_EQ(settings->requestTimeoutSeconds, 12);
    // load takes out the flags it used, along with their values, and leaves the rest in order for
    // whoever parses the arguments next.
    EXPECT_EQ(arguments, (std::vector<std::string>{"--screen", "signin", "--verbose"}));
}

struct BadInput {
    std::vector<std::string> arguments;
    std::string config;  // written and named by --config when not empty
    std::string expectedFragment;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadInput.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.expectedFragment;
}

class ServiceSettingsRejectionTest : public ServiceSettingsTest,
                                     public ::testing::WithParamInterface<BadInput> {};

TEST_P(ServiceSettingsRejectionTest, SaysWhatIsWrong) {
    // A copy, since the parameter is const while the test appends to the arguments and load
    // changes them.
    BadInput input = GetParam();
    if (!input.config.empty()) {
        input.arguments.push_back("--config");
        input.arguments.push_back(writeConfig(input.config));
    }
    std::string error;
    EXPECT_FALSE(OSTServiceSettings::load(input.arguments, &error, environment()).has_value());
    // Compares a fragment and not the whole message, so the wording around it may change.
    EXPECT_NE(error.find(input.expectedFragment), std::string::npos) << error;
}

// Covers wrong schemes, a flag with no value, numbers that are not positive, a file of the wrong
// shape and a misspelt key. The host 127.0.0.1.example.com is there because it begins like a
// loopback address but is an ordinary name, so matching on the beginning alone would accept it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ServiceSettingsRejectionTest,
    ::testing::Values(BadInput{{"--service-root", "ftp://x"}, "", "service_root must be an http"},
                      BadInput{{"--ride-server-token"}, "", "--ride-server-token needs a value"},
                      BadInput{{"--ride-sign-up-root=javascript:x"}, "", "ride_sign_up_root must be an http"},
                      BadInput{{"--request-timeout=-3"}, "", "request_timeout must be a positive"},
                      BadInput{{}, "[1,2]", "is not a JSON object"},
                      BadInput{{}, R"({"service_rot":"http://x"})", "unknown setting \"service_rot\""},
                      BadInput{{"--service-root", "http://hotel.example.com"},
                               "",
                               "service_root must be an https:// address"},
                      BadInput{{"--service-root=http://127.0.0.1.example.com"},
                               "",
                               "service_root must be an https:// address"},
                      BadInput{{},
                               R"({"ride_estimate_host":"http://rides.example"})",
                               "ride_estimate_host must be an https:// address"},
                      BadInput{{"--max-answer-bytes", "0"}, "", "max_answer_bytes must be a positive"}));

// Passwords, sessions and ride tokens travel in clear text over http: only this machine may be
// reached that way, as the sample service and the tests are.
// The loopback is told by reading the host as an address, never by how its text looks: a name made
// of digits and dots goes to the resolver, which may send it anywhere.
TEST_F(ServiceSettingsTest, PlainHttpIsAcceptedOnlyForTheLoopback) {
    struct Case {
        std::string root;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"http://127.0.0.1:8080", true},
        {"http://127.0.0.2", true},
        {"http://127.255.255.254/", true},
        {"http://localhost:9000/", true},
        {"http://LocalHost", true},
        {"http://[::1]:9000", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://[::ffff:127.0.0.1]:8080", true},
        {"https://hotel.example.com", true},
        {"https://10.0.0.7:8443", true},
        // Names, though they look like addresses of this machine.
        {"http://127.0.0.1.1.2", false},
        {"http://127.1.1.1.1/", false},
        {"http://127.0.0.1.", false},
        {"http://127.1", false},
        {"http://2130706433", false},
        {"http://0x7f000001", false},
        {"http://localhost.example.com", false},
        // Addresses of other machines.
        {"http://128.0.0.1", false},
        {"http://126.255.255.255", false},
        {"http://[::2]", false},
        {"http://[::ffff:10.0.0.1]", false},
        {"http://10.0.0.7", false},
    };
    for (const auto& check : cases) {
        std::vector<std::string> arguments{"--service-root", check.root, "--ride-estimate-host", check.root};
        std::string error;
        bool accepted = OSTServiceSettings::load(arguments, &error, environment()).has_value();
        EXPECT_EQ(accepted, check.accepted) << check.root << ": " << error;
        if (!check.accepted) {
            EXPECT_NE(error.find("must be an https:// address"), std::string::npos)
                << check.root << ": " << error;
        }
    }
    // The page where a guest signs up for rides carries nothing of the app's: it is only opened.
    std::vector<std::string> arguments{"--ride-sign-up-root", "http://rides.example",
                                       "--max-answer-bytes=4096"};
    std::string error;
    auto settings = OSTServiceSettings::load(arguments, &error, environment());
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->maximumAnswerBytes, 4096u);
    EXPECT_EQ(OSTServiceSettings().maximumAnswerBytes, 16u * 1024 * 1024);
}

}  // namespace
}  // namespace ost::test
