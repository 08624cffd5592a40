#include "HTTPTransferRules.h"

#include "platform/AddressRules.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace ost {

// Several libcurl codes share one platform error where the app need not tell them apart. Most
// cases use a fixed text; an undecodable body and a code not listed here pass on libcurl's
// description.
OSTServiceError errorForCurlCode(int curlCode, const char* description) {
    switch (curlCode) {
        case CURLE_OPERATION_TIMEDOUT:
            return OSTServiceError::make(OSTServiceError::timedOut, "The request timed out.");
        case CURLE_COULDNT_CONNECT:
            return OSTServiceError::make(OSTServiceError::cannotConnectToHost,
                                         "Could not connect to the server.");
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return OSTServiceError::make(OSTServiceError::cannotFindHost,
                                         "A server with the specified hostname could not be found.");
        case CURLE_URL_MALFORMAT:
            return OSTServiceError::make(OSTServiceError::badURL, "bad URL");
        case CURLE_UNSUPPORTED_PROTOCOL:
            return OSTServiceError::make(OSTServiceError::unsupportedURL, "unsupported URL");
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return OSTServiceError::make(OSTServiceError::networkConnectionLost,
                                         "The network connection was lost.");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return OSTServiceError::make(
                OSTServiceError::secureConnectionFailed,
                "An SSL error has occurred and a secure connection to the server cannot be made.");
        case CURLE_BAD_CONTENT_ENCODING:
            return OSTServiceError::make(OSTServiceError::cannotDecodeContentData, description);
        default:
            return OSTServiceError::make(OSTServiceError::unknown, description);
    }
}

std::string reasonPhrase(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "unauthorized";
        case 403:
            return "forbidden";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 409:
            return "conflict";
        case 422:
            return "unprocessable entity";
        case 500:
            return "internal server error";
        case 502:
            return "bad gateway";
        case 503:
            return "service unavailable";
        case 504:
            return "gateway timeout";
        // A status outside the table, such as 418, still gets a phrase.
        default:
            return "unexpected status";
    }
}

bool isRedirect(long status) {
    // Not the whole 3xx range: 304, for one, says a cached copy is still good and names no new
    // place to go.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

namespace {

// The same scheme, or from http to https.
bool schemeMayFollow(const std::string& from, const std::string& to) {
    if (!AddressRules::permitted(AddressRules::Use::transfer, to)) {
        return false;
    }
    std::string fromScheme = AddressRules::schemeOf(from);
    std::string toScheme = AddressRules::schemeOf(to);
    return (toScheme == "https" && (fromScheme == "http" || fromScheme == "https")) ||
           (toScheme == "http" && fromScheme == "http");
}

}  // namespace

RedirectStep redirectStep(const std::string& from, const std::string& to, long status, bool isGet,
                          bool hasBody, bool hasCredentials, int redirectsSoFar) {
    RedirectStep step;
    if (redirectsSoFar >= maximumRedirects) {
        step.refusal = "too many redirects";
    } else if (!schemeMayFollow(from, to)) {
        step.refusal = "it leaves https";
    } else if ((hasBody || hasCredentials) && AddressRules::originOf(to) != AddressRules::originOf(from)) {
        step.refusal = hasBody ? "the request has a body and it leads to another server"
                               : "the request carries credentials and it leads to another server";
    } else {
        step.follow = true;
        step.asGet = status == 303 && !isGet;
    }
    return step;
}

bool isHeaderToken(std::string_view value) {
    if (value.size() > maximumHeaderTokenLength) {
        return false;
    }
    constexpr std::string_view punctuation = "!#$%&'*+-./=^_`|~";
    return std::all_of(value.begin(), value.end(), [&](char c) {
        // The cast matters: isalnum() is undefined for a negative char, which bytes above 127 can
        // be.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               punctuation.find(c) != std::string_view::npos;
    });
}

bool breaksHeaderLine(std::string_view text) {
    // The explicit length of 3 keeps the NUL in the search set; taken as a plain C string, the
    // literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace ost
