#include "CurlLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace ost {

namespace {

// The name libcurl has kept through every compatible release since 7.16.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

template <typename Function>
bool bind(void* library, const char* name, Function& function, std::string* error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        *error = fmt::format("{} has no {}", kCurlLibraryName, name);
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string* error) {
    struct Loaded {
        CurlLibrary library;
        std::string error;
        bool ready = false;
    };
    static Loaded loaded = [] {
        Loaded result;
        result.ready = result.library.load(&result.error);
        return result;
    }();
    if (!loaded.ready) {
        *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

bool CurlLibrary::load(std::string* error) {
    // Kept open for the life of the process: libcurl's global state cannot be unloaded safely.
    void* library = dlopen(kCurlLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        *error = fmt::format("{} could not be loaded: {}", kCurlLibraryName, reason != nullptr ? reason : "");
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    bool bound = bind(library, "curl_global_init", globalInit, error) &&
                 bind(library, "curl_easy_init", easyInit, error) &&
                 bind(library, "curl_easy_cleanup", easyCleanup, error) &&
                 bind(library, "curl_easy_setopt", easySetopt, error) &&
                 bind(library, "curl_easy_getinfo", easyGetinfo, error) &&
                 bind(library, "curl_easy_strerror", easyStrerror, error) &&
                 bind(library, "curl_slist_append", slistAppend, error) &&
                 bind(library, "curl_slist_free_all", slistFreeAll, error) &&
                 bind(library, "curl_multi_init", multiInit, error) &&
                 bind(library, "curl_multi_cleanup", multiCleanup, error) &&
                 bind(library, "curl_multi_add_handle", multiAddHandle, error) &&
                 bind(library, "curl_multi_remove_handle", multiRemoveHandle, error) &&
                 bind(library, "curl_multi_perform", multiPerform, error) &&
                 bind(library, "curl_multi_info_read", multiInfoRead, error) &&
                 bind(library, "curl_multi_poll", multiPoll, error) &&
                 bind(library, "curl_multi_wakeup", multiWakeup, error);
    if (!bound) {
        return false;
    }
    CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        *error = fmt::format("{} could not be initialised (code {})", kCurlLibraryName,
                             static_cast<int>(initialised));
        return false;
    }
    return true;
}

}  // namespace ost
