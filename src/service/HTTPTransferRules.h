#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "OSTServiceError.h"

namespace ost {

// The HTTP client's rules, kept apart from its transfers so each can be read and tested as a table.

// The platform's error for a libcurl result code; `description` is libcurl's own text for it.
OSTServiceError errorForCurlCode(int curlCode, const char* description);
// The lower-case reason written into the error of an answer with this status.
std::string reasonPhrase(int status);

constexpr int maximumRedirects = 3;
bool isRedirect(long status);

// What becomes of a request answered with a redirect to `to`.
struct RedirectStep {
    bool follow = false;
    bool asGet = false;   // a 303: the request goes on as a GET without its body
    std::string refusal;  // why it is not followed, for the debug log
};
// A redirect is followed a few times at most, to the same scheme or from http to https, never from
// https to http, and only to an address the transfer rules allow (AddressRules). A request that carries a
// body or credentials goes on only to its own origin (scheme, host and port): a password or a session is
// never handed to another server.
RedirectStep redirectStep(const std::string& from, const std::string& to, long status, bool isGet,
                          bool hasBody, bool hasCredentials, int redirectsSoFar);

// Header values the app copies from an answer (the session identifier, the user) must be one token:
// letters, digits and "!#$%&'*+-./=^_`|~" only (none at all is an empty header), at most this long.
// Anything else could end the header and start another.
constexpr std::size_t maximumHeaderTokenLength = 512;
bool isHeaderToken(std::string_view value);
// A value that would break the request's header block: a line break or a NUL.
bool breaksHeaderLine(std::string_view text);

}  // namespace ost
