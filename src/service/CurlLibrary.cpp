#include "CurlLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace ost {

namespace {

// The name libcurl has kept through every compatible release since 7.16.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

// Finds one function by name and casts it to the type of the pointer it is stored in, so the
// destination's declared type decides the signature. `error` must point to a string, and is
// written only when the name is missing.
template <typename Function>
bool bind(void* library, const char* fileName, const char* name, Function& function, std::string* error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        *error = fmt::format("{} has no {}", fileName, name);
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string* error) {
    struct Loaded {
        std::optional<CurlLibrary> library;
        std::string error;
    };
    // A static local is initialised once even when several threads arrive together. A failure is
    // kept as well: later calls return the same reason without trying to load again.
    static const Loaded loaded = [] {
        Loaded result;
        result.library = load(kCurlLibraryName, &result.error);
        return result;
    }();
    if (!loaded.library) {
        *error = loaded.error;
        return nullptr;
    }
    // Points into the static result, so callers may keep the pointer and must not delete it.
    return &*loaded.library;
}

std::optional<CurlLibrary> CurlLibrary::load(const char* fileName, std::string* error) {
    // Kept open for the life of the process: libcurl's global state cannot be unloaded safely.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        *error = fmt::format("{} could not be loaded: {}", fileName, reason != nullptr ? reason : "");
        return std::nullopt;
    }
    CurlLibrary curl;
    decltype(&curl_global_init) globalInit = nullptr;
    bool bound = bind(library, fileName, "curl_global_init", globalInit, error) &&
                 bind(library, fileName, "curl_easy_init", curl.easyInit, error) &&
                 bind(library, fileName, "curl_easy_cleanup", curl.easyCleanup, error) &&
                 bind(library, fileName, "curl_easy_setopt", curl.easySetopt, error) &&
                 bind(library, fileName, "curl_easy_getinfo", curl.easyGetinfo, error) &&
                 bind(library, fileName, "curl_easy_strerror", curl.easyStrerror, error) &&
                 bind(library, fileName, "curl_slist_append", curl.slistAppend, error) &&
                 bind(library, fileName, "curl_slist_free_all", curl.slistFreeAll, error) &&
                 bind(library, fileName, "curl_multi_init", curl.multiInit, error) &&
                 bind(library, fileName, "curl_multi_cleanup", curl.multiCleanup, error) &&
                 bind(library, fileName, "curl_multi_add_handle", curl.multiAddHandle, error) &&
                 bind(library, fileName, "curl_multi_remove_handle", curl.multiRemoveHandle, error) &&
                 bind(library, fileName, "curl_multi_perform", curl.multiPerform, error) &&
                 bind(library, fileName, "curl_multi_info_read", curl.multiInfoRead, error) &&
                 bind(library, fileName, "curl_multi_poll", curl.multiPoll, error) &&
                 bind(library, fileName, "curl_multi_wakeup", curl.multiWakeup, error);
    if (!bound) {
        return std::nullopt;
    }
    // Reference-counted by libcurl, so a second load of the same library initialises nothing twice.
    CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        *error =
            fmt::format("{} could not be initialised (code {})", fileName, static_cast<int>(initialised));
        return std::nullopt;
    }
    return curl;
}

}  // namespace ost
