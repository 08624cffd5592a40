#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

using namespace std::chrono_literals;

const std::string signIn = R"({"credentials_type":"confirmation","credentials":{"first_name":"Jonah",)"
                           R"("last_name":"Whitfield","confirmation_number":"44188520"},"device_id":"D"})";
// The request a smuggler hides in a body; answered, it would be a second answer on the connection.
const std::string hidden = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string lastChunk = "0\r\n\r\n";

std::string head(const std::string& framing, const std::string& version = "HTTP/1.1") {
    return "POST /v1/session " + version + "\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           framing + "\r\n";
}

std::string length(std::size_t bytes) {
    return fmt::format("Content-Length: {}\r\n", bytes);
}

std::string chunkedSignIn() {
    return fmt::format("{:x}\r\n{}\r\n{}", signIn.size(), signIn, lastChunk);
}

// Status lines, such as "HTTP/1.1 200 OK"; an error text may name a version, but never with a status.
std::size_t answersIn(const std::string& received) {
    static const std::regex statusLine(R"(HTTP/1\.[01] \d{3} )");
    return static_cast<std::size_t>(std::distance(
        std::sregex_iterator(received.begin(), received.end(), statusLine), std::sregex_iterator()));
}

}  // namespace

// A head that frames its body two ways is refused before the body is read, and nothing after it on
// the connection is served: neither the request hidden in the body nor a plain one sent after it.
// Heads that say one thing are served and keep the connection open.
TEST(RequestFramingTest, AmbiguousFramingIsRefusedAndEndsTheConnection) {
    struct Case {
        std::string name;
        std::string request;
        int status;
    };
    // Read by its length the hidden request is body; read as chunks it follows the last chunk.
    const std::string smuggled = lastChunk + hidden;
    const std::vector<Case> cases{
        {"a length, then chunked",
         head(length(smuggled.size()) + "Transfer-Encoding: chunked\r\n") + smuggled, 400},
        {"chunked, then a length",
         head("Transfer-Encoding: chunked\r\n" + length(smuggled.size())) + smuggled, 400},
        {"two lengths that differ", head(length(0) + length(hidden.size())) + hidden, 400},
        {"a list of lengths", head("Content-Length: 0, 40\r\n") + hidden, 400},
        {"a length with a sign", head("Content-Length: +0\r\n") + hidden, 400},
        {"a coding before chunked", head("Transfer-Encoding: gzip, chunked\r\n") + smuggled, 400},
        {"chunked twice", head("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n") + smuggled,
         400},
        {"a space before the colon",
         head("Transfer-Encoding : chunked\r\n" + length(smuggled.size())) + smuggled, 400},
        {"chunked in HTTP/1.0", head("Transfer-Encoding: chunked\r\n", "HTTP/1.0") + smuggled, 400},
    };
    SampleServiceHarness service;
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        RawConnection connection(service.port());
        ASSERT_TRUE(connection.connected());
        connection.send(check.request);
        connection.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        std::string received = connection.readUntilClosed(5s);
        EXPECT_EQ(RawConnection::statusOf(received), check.status) << received.substr(0, 300);
        EXPECT_EQ(answersIn(received), 1u) << received;
        EXPECT_NE(received.find("Connection: close"), std::string::npos) << received.substr(0, 300);
        EXPECT_TRUE(connection.closedWithin(2s));
    }
    EXPECT_EQ(service.get("/healthz").status, 200);
}

TEST(RequestFramingTest, FramingThatSaysOneThingIsServedOnAKeptConnection) {
    struct Case {
        std::string name;
        std::string request;
    };
    const std::vector<Case> cases{
        {"a length", head(length(signIn.size())) + signIn},
        {"the same length twice", head(length(signIn.size()) + length(signIn.size())) + signIn},
        {"chunked", head("Transfer-Encoding: chunked\r\n") + chunkedSignIn()},
        {"chunked in capitals", head("Transfer-Encoding: CHUNKED\r\n") + chunkedSignIn()},
    };
    SampleServiceHarness service;
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        RawConnection connection(service.port());
        ASSERT_TRUE(connection.connected());
        connection.send(check.request);
        connection.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        std::string received = connection.readUntilClosed(5s);
        EXPECT_EQ(RawConnection::statusOf(received), 200) << received.substr(0, 300);
        EXPECT_EQ(answersIn(received), 2u) << received;
    }
}

}  // namespace ost::sample::test
