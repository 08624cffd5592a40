#pragma once

#include <string>

#include "OSTServiceError.h"

namespace ost {

// The HTTP client's rules, kept apart from its transfers so each can be read and tested as a table.

// The platform's error for a libcurl result code; `description` is libcurl's own text for it.
OSTServiceError errorForCurlCode(int curlCode, const char* description);
// The lower-case reason written into the error of an answer with this status.
std::string reasonPhrase(int status);

constexpr int maximumRedirects = 3;
bool isRedirect(long status);
// "scheme://host[:port]" of an address, lower-cased; empty when it has no scheme.
std::string originOf(const std::string& url);
// A redirect is followed to the same scheme, or from http to https; never from https to http.
bool redirectAllowed(const std::string& from, const std::string& to);

}  // namespace ost
