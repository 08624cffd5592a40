/*
 * Sends raw HTTP requests to a running sample service and checks which body sizes it accepts,
 * which it refuses, and whether the connection survives. The helpers build sign-in bodies of an
 * exact length and wrap them in chunked framing by hand. Each table entry then travels over its
 * own connection, followed by a health request that shows whether that connection was still in
 * use. One service instance handles the whole table.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RawConnection.h"
#include "RouteSupport.h"
#include "SampleServiceHarness.h"

namespace ost::sample::test {

namespace {

using namespace std::chrono_literals;

// A sign-in body of exactly `size` bytes: correct credentials padded with spaces.
std::string signInOfSize(std::size_t size) {
    // JSON permits trailing whitespace, so the padding changes the length but not the credentials.
    // `size` must be at least the length of this text, because the subtraction below is unsigned.
    std::string body = R"({"credentials_type":"confirmation","credentials":{"first_name":"Jonah",)"
                       R"("last_name":"Whitfield","confirmation_number":"44188520"},"device_id":"D"})";
    body.append(size - body.size(), ' ');
    return body;
}

// Each piece is preceded by its length in hex, and a zero-length chunk ends the body. A 250-byte
// body cut at 100 gives chunks headed 64, 64 and 32. An empty body gives only the terminator, and
// `chunkSize` must not be zero or the loop would not advance.
std::string chunked(const std::string& body, std::size_t chunkSize) {
    std::string framed;
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        auto piece = body.substr(at, chunkSize);
        framed += fmt::format("{:x}\r\n{}\r\n", piece.size(), piece);
    }
    return framed + "0\r\n\r\n";
}

const std::string head = "POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";

}  // namespace

// Bodies up to the bound are taken however they travel; past it they are 413 and the connection ends,
// also when the framing hides the size until the bytes arrive.
TEST(BodyLimitsTest, BodiesAreBoundWhateverTheirEncoding) {
    constexpr std::size_t bound = RouteSupport::largestBody;
    struct Case {
        std::string name;
        std::string request;
        int status;
        bool closes;
    };
    const std::vector<Case> cases{
        {"declared, at the bound",
         head + fmt::format("Content-Length: {}\r\n\r\n", bound) + signInOfSize(bound), 200, false},
        {"declared, a byte past it",
         head + fmt::format("Content-Length: {}\r\n\r\n", bound + 1) + signInOfSize(bound + 1), 413, true},
        {"chunked, at the bound",
         head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(signInOfSize(bound), 8192), 200, false},
        {"chunked, a byte past it",
         head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(signInOfSize(bound + 1), 8192), 413, true},
        {"chunked in small pieces, well past it",
         head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(signInOfSize(4 * bound), 100), 413, true},
        {"chunked to a path no route takes",
         "POST /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunked(std::string(4 * bound, 'x'), 8192),
         413, true},
        {"compressed", head + "Content-Encoding: deflate\r\nContent-Length: 2\r\n\r\nxx", 415, true},
    };
    SampleServiceHarness service;
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        RawConnection connection(service.port());
        connection.send(check.request);
        // A second request on the same connection is answered only when the first left it open.
        connection.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        // When the connection stays open, the second request's own close header ends this read
        // early instead of using up the five seconds.
        std::string answers = connection.readUntilClosed(5s);
        EXPECT_EQ(RawConnection::statusOf(answers), check.status) << answers.substr(0, 200);
        // The first answer's "HTTP/1.1" fills positions 0 to 7, so a search from 8 can only match
        // a later status line.
        bool secondAnswered = answers.find("HTTP/1.1", 8) != std::string::npos;
        EXPECT_EQ(secondAnswered, !check.closes) << answers.substr(0, 400);
        if (check.closes) {
            EXPECT_NE(answers.find("Connection: close"), std::string::npos);
        }
    }
    // A fresh connection shows that the refusals ended only their own connections and not the
    // service.
    EXPECT_EQ(service.get("/healthz").status, 200);
}

}  // namespace ost::sample::test
