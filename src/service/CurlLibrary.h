#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace ost {

// libcurl, opened by the network thread for the first request rather than linked into the program: with
// its TLS, directory and name libraries it takes longer to load than the rest of the app, and the
// first screen need not wait for it. Holds the functions the HTTP client calls.
class CurlLibrary {
  public:
    // Opens and initialises the library on the first call; later calls return the same one. Null,
    // with the reason in `error`, when it cannot be opened or lacks a function.
    static const CurlLibrary* open(std::string* error);
    // Opens and initialises the library of that file name; none, with the reason, when it cannot.
    static std::optional<CurlLibrary> load(const char* fileName, std::string* error);

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;

  private:
    CurlLibrary() = default;
};

}  // namespace ost
