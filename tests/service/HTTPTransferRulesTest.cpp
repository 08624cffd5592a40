#include <gtest/gtest.h>

#include <curl/curl.h>

#include <string>

#include "service/HTTPTransferRules.h"

namespace ost::test {
namespace {

TEST(HTTPTransferRulesTest, LibcurlResultsBecomeThePlatformsErrors) {
    struct Case {
        CURLcode curl;
        int expected;
    };
    // Several libcurl codes may share one expected error: an unresolved proxy counts as an
    // unresolved host, and a failed send, a failed receive and a short body all count as a lost
    // connection. Out of memory stands for a code with no closer match, which becomes unknown.
    const Case cases[] = {
        {CURLE_OPERATION_TIMEDOUT, OSTServiceError::timedOut},
        {CURLE_COULDNT_CONNECT, OSTServiceError::cannotConnectToHost},
        {CURLE_COULDNT_RESOLVE_HOST, OSTServiceError::cannotFindHost},
        {CURLE_COULDNT_RESOLVE_PROXY, OSTServiceError::cannotFindHost},
        {CURLE_URL_MALFORMAT, OSTServiceError::badURL},
        {CURLE_UNSUPPORTED_PROTOCOL, OSTServiceError::unsupportedURL},
        {CURLE_GOT_NOTHING, OSTServiceError::networkConnectionLost},
        {CURLE_SEND_ERROR, OSTServiceError::networkConnectionLost},
        {CURLE_RECV_ERROR, OSTServiceError::networkConnectionLost},
        {CURLE_PARTIAL_FILE, OSTServiceError::networkConnectionLost},
        {CURLE_SSL_CONNECT_ERROR, OSTServiceError::secureConnectionFailed},
        {CURLE_PEER_FAILED_VERIFICATION, OSTServiceError::secureConnectionFailed},
        {CURLE_SSL_CACERT_BADFILE, OSTServiceError::secureConnectionFailed},
        {CURLE_BAD_CONTENT_ENCODING, OSTServiceError::cannotDecodeContentData},
        {CURLE_OUT_OF_MEMORY, OSTServiceError::unknown},
    };
    for (const auto& c : cases) {
        auto error = errorForCurlCode(c.curl, "libcurl's words");
        EXPECT_EQ(error.code, c.expected) << "curl code " << c.curl;
        EXPECT_EQ(error.statusCode, 0) << "no answer arrived";
        EXPECT_FALSE(error.localizedDescription.empty());
    }
    // For the unknown error the description must be the text handed in, since the code alone tells
    // the reader nothing. The loop above asks only that a description exists.
    EXPECT_EQ(errorForCurlCode(CURLE_OUT_OF_MEMORY, "libcurl's words").localizedDescription,
              "libcurl's words");
}

TEST(HTTPTransferRulesTest, RedirectsKeepBodiesAndCredentialsAtHomeAndNeverLeaveHttps) {
    struct Case {
        const char* from;
        const char* to;
        long status;
        bool isGet, hasBody, hasCredentials;
        int redirectsSoFar;
        bool follow, asGet;
    };
    const char* home = "https://hotel.example.com/v1/session";
    const Case cases[] = {
        {home, "https://hotel.example.com/v2/session", 307, false, true, true, 0, true, false},
        // The default port named is the same origin; another port is another server.
        {home, "https://hotel.example.com:443/v1/session", 307, false, true, false, 0, true, false},
        {home, "https://hotel.example.com:8443/v1/session", 307, false, true, false, 0, false, false},
        {home, "https://hotel.example.com@elsewhere.example.com/v1/session", 307, false, true, false, 0,
         false, false},
        {home, "ftp://hotel.example.com/v1/session", 302, true, false, false, 0, false, false},
        {home, "file:///etc/passwd", 302, true, false, false, 0, false, false},
        {home, "https://elsewhere.example.com/v1/session", 307, false, true, true, 0, false, false},
        {home, "https://elsewhere.example.com/v1/session", 308, false, true, false, 0, false, false},
        {home, "https://elsewhere.example.com/v1/ping", 302, true, false, true, 0, false, false},
        {home, "https://elsewhere.example.com/v1/ping", 302, true, false, false, 0, true, false},
        {home, "http://hotel.example.com/v1/ping", 302, true, false, false, 0, false, false},
        {home, "http://hotel.example.com/v1/session", 307, false, true, true, 0, false, false},
        {"http://127.0.0.1:8080/a", "https://127.0.0.1:8443/a", 301, true, false, false, 0, true, false},
        {"http://127.0.0.1:8080/a", "https://127.0.0.1:8443/a", 301, true, false, true, 0, false, false},
        {home, "https://hotel.example.com/v1/done", 303, false, true, true, 0, true, true},
        {home, "https://elsewhere.example.com/v1/done", 303, false, true, false, 0, false, false},
        {home, "https://hotel.example.com/v1/loop", 302, true, false, false, maximumRedirects, false, false},
    };
    for (const auto& c : cases) {
        RedirectStep step =
            redirectStep(c.from, c.to, c.status, c.isGet, c.hasBody, c.hasCredentials, c.redirectsSoFar);
        EXPECT_EQ(step.follow, c.follow) << c.from << " -> " << c.to << " " << c.status;
        EXPECT_EQ(step.asGet, c.asGet) << c.from << " -> " << c.to << " " << c.status;
        EXPECT_EQ(step.refusal.empty(), c.follow) << step.refusal;
    }
}

TEST(HTTPTransferRulesTest, OnlyTokensGoBackIntoHeaders) {
    struct Case {
        std::string value;
        bool token;
    };
    // The length limit is inclusive, and an empty value passes. The NUL case gives its length of 5
    // because a plain C string would end at "ab", which is a valid token and would test nothing.
    const Case cases[] = {
        {"9f86d081884c7d65", true},
        {"s3ss/ion+id==", true},
        {"", true},
        {"guest-7_~.!#$%&'*^`|", true},
        {std::string(maximumHeaderTokenLength, 'a'), true},
        {std::string(maximumHeaderTokenLength + 1, 'a'), false},
        {"abcd\r\nX-Injected: yes", false},
        {"abcd\n", false},
        {std::string("ab\0cd", 5), false},
        {"ab cd", false},
        {"ab\tcd", false},
        {"ab;cd", false},
        {"\"quoted\"", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isHeaderToken(c.value), c.token) << c.value;
    }
    // This check is looser than isHeaderToken: spaces and tabs are refused in a token but do not
    // break a header line.
    EXPECT_TRUE(breaksHeaderLine("a\r\nb"));
    EXPECT_TRUE(breaksHeaderLine(std::string("a\0b", 3)));
    EXPECT_FALSE(breaksHeaderLine("a b\tc"));
}

}  // namespace
}  // namespace ost::test
