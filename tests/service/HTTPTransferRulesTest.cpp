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
    EXPECT_EQ(errorForCurlCode(CURLE_OUT_OF_MEMORY, "libcurl's words").localizedDescription,
              "libcurl's words");
}

TEST(HTTPTransferRulesTest, OriginIsSchemeHostAndPortLowerCased) {
    struct Case {
        const char* url;
        const char* origin;
    };
    const Case cases[] = {
        {"https://Hotel.Example.com/v1/session", "https://hotel.example.com"},
        {"http://127.0.0.1:8080/v1?x=1", "http://127.0.0.1:8080"},
        {"https://hotel.example.com:8443#top", "https://hotel.example.com:8443"},
        {"HTTP://[::1]:9/", "http://[::1]:9"},
        {"/relative/path", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(originOf(c.url), c.origin) << c.url;
    }
}

}  // namespace
}  // namespace ost::test
