/*
 * Asks a running service to move its test clock forward, with one blocking HTTP POST, and turns
 * each way this can fail into a message for the caller. The error text is set only when false is
 * returned.
 */
#include "ServiceTestClock.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace ost::console {

namespace {

// libcurl takes any other return value as a failed write, so the full size is reported; without a
// callback it would print the body to standard output.
size_t discardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

}  // namespace

bool ServiceTestClock::advance(const std::string& serviceRoot, long long seconds, std::string& error) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        error = "the HTTP client could not start";
        return false;
    }
    std::string url = serviceRoot + "/test/clock";
    std::string body = fmt::format(R"({{"advance_seconds":{}}})", seconds);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy this body, so the string must outlive the transfer.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &discardBody);
    CURLcode result = curl_easy_perform(curl.get());
    curl_slist_free_all(headers);
    // Covers transport failures only; an HTTP error status still arrives as CURLE_OK and is sorted
    // out below.
    if (result != CURLE_OK) {
        error = fmt::format("the service did not answer ({})", curl_easy_strerror(result));
        return false;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status == 404) {
        error = "the service has no test clock (start it with --test-clock)";
        return false;
    }
    if (status != 200) {
        error = fmt::format("the service answered {}", status);
        return false;
    }
    return true;
}

}  // namespace ost::console
