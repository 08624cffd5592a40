#include "AppContext.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "DataFolder.h"
#include "FileKeychain.h"
#include "SystemClock.h"

#ifndef OSTREL_INSTALLED_RESOURCES_FROM_BINARY
#define OSTREL_INSTALLED_RESOURCES_FROM_BINARY "../share/ostrel"
#endif

namespace ost {

namespace fs = std::filesystem;

namespace {
std::atomic<AppContext*> currentContext{nullptr};
}

AppContext::AppContext(AppContextOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      bundleIdentifier_(std::move(options.bundleIdentifier)),
      dataDirectory_(options.dataDirectory.empty() ? defaultDataDirectory() : options.dataDirectory),
      documentsDirectory_(dataDirectory_ / "Documents"),
      resourcesDirectory_(options.resourcesDirectory.empty() ? defaultResourcesDirectory()
                                                             : options.resourcesDirectory),
      downloadsDirectory_(options.downloadsDirectory.empty() ? defaultDownloadsDirectory()
                                                             : options.downloadsDirectory) {
    log_.setVerbose(options.verboseLog);
    // A refused folder gets nothing of the app's; the front end asks DataFolder why and stops.
    if (!DataFolder::prepare(dataDirectory_)) {
        DataFolder::createPrivateFolder(documentsDirectory_);
    }
    preferences_ =
        std::make_unique<Preferences>(dataDirectory_ / "Preferences" / (bundleIdentifier_ + ".json"));
    devicePreferences_ =
        std::make_unique<Preferences>(dataDirectory_ / "Preferences" / (bundleIdentifier_ + ".device.json"));
    keychain_ = std::make_unique<FileKeychain>(dataDirectory_ / "Keychain" / "keychain.json");
    backgroundQueue_ = std::make_unique<SerialQueue>();
    timers_ = std::make_unique<ClockTimers>(*clock_, mainQueue_);

    AppContext* expected = nullptr;
    if (!currentContext.compare_exchange_strong(expected, this)) {
        std::fprintf(stderr, "AppContext: a context already exists in this process\n");
        std::abort();
    }
}

AppContext::~AppContext() {
    // Background work finishes first: it may still use the shared instances.
    backgroundQueue_.reset();
    {
        std::lock_guard lock(instancesMutex_);
        instances_.clear();
        while (!creationOrder_.empty()) {
            creationOrder_.pop_back();
        }
    }
    // After the shared instances: screens among them cancel their timers as they go.
    timers_.reset();
    currentContext.store(nullptr);
}

AppContext& AppContext::current() {
    AppContext* context = currentContext.load();
    if (context == nullptr) {
        std::fprintf(stderr, "AppContext: no context exists\n");
        std::abort();
    }
    return *context;
}

AppContext* AppContext::currentOrNull() {
    return currentContext.load();
}

fs::path AppContext::defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return fs::path(xdg) / "ostrel-my-stay";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "ostrel-my-stay";
    }
    return DataFolder::sharedFallback();
}

// The user's downloads folder as the desktop names it in the environment, else the usual one.
fs::path AppContext::defaultDownloadsDirectory() {
    if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / "Downloads";
    }
    return DataFolder::sharedFallback() / "Downloads";
}

// OSTREL_RESOURCES_DIR when set, else the installed data folder found from the binary's folder
// ("../share/ostrel"), else a "resources" folder beside the binary, else (build trees only) the source
// checkout's.
fs::path AppContext::defaultResourcesDirectory() {
    if (const char* configured = std::getenv("OSTREL_RESOURCES_DIR");
        configured != nullptr && *configured != '\0') {
        return configured;
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        executable.clear();
    }
    // Found from where the binary is, so an installed tree can be moved or unpacked anywhere.
    fs::path installed = executable.parent_path() / OSTREL_INSTALLED_RESOURCES_FROM_BINARY;
    for (const fs::path& candidate : {installed, executable.parent_path() / "resources"}) {
        if (!executable.empty() && fs::exists(candidate / "sql" / "create.sql", error)) {
            return candidate.lexically_normal();
        }
    }
#ifdef OSTREL_SOURCE_RESOURCES_DIR
    // Only a build tree knows the source checkout; packaged builds leave this out.
    return OSTREL_SOURCE_RESOURCES_DIR;
#else
    return installed.lexically_normal();
#endif
}

}  // namespace ost
