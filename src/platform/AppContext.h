#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Clock.h"
#include "ClockTimers.h"
#include "DebugLog.h"
#include "DeviceSettings.h"
#include "Keychain.h"
#include "Preferences.h"
#include "RunLoop.h"
#include "SerialQueue.h"

namespace ost {

struct AppContextOptions {
    // Keychain, preferences and the documents folder live here; empty means the per-user default.
    std::filesystem::path dataDirectory;
    // Where "sql/create.sql", style sheets, pages and images are found; empty means the default lookup.
    std::filesystem::path resourcesDirectory;
    // Where files the guest takes out of the app (a stay's calendar entry) are saved; empty means
    // $XDG_DOWNLOAD_DIR, else ~/Downloads.
    std::filesystem::path downloadsDirectory;
    std::string bundleIdentifier = "com.ostrel.mystay";
    std::unique_ptr<Clock> clock;  // the system clock when none is given
    bool verboseLog = false;
};

// Owns what the phone platform would give the app (clock, device settings, queues, log, keychain,
// preferences, folders) and the app's single shared instances. `X::shared()` finds its instance in
// the current context, so every test builds a fresh context and nothing leaks from one to the next.
class AppContext {
  public:
    explicit AppContext(AppContextOptions options = {});
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    static AppContext& current();
    static AppContext* currentOrNull();

    Clock& clock() { return *clock_; }
    DeviceSettings& deviceSettings() { return deviceSettings_; }
    RunLoop& mainQueue() { return mainQueue_; }
    SerialQueue& backgroundQueue() { return *backgroundQueue_; }
    ClockTimers& timers() { return *timers_; }
    DebugLog& log() { return log_; }
    Preferences& preferences() { return *preferences_; }
    // The phone's own settings for this app (its look and text size): unlike `preferences`, not the
    // guest's, so signing out keeps them.
    Preferences& devicePreferences() { return *devicePreferences_; }
    Keychain& keychain() { return *keychain_; }
    void setKeychain(std::unique_ptr<Keychain> keychain) { keychain_ = std::move(keychain); }

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& documentsDirectory() const { return documentsDirectory_; }
    const std::filesystem::path& resourcesDirectory() const { return resourcesDirectory_; }
    const std::filesystem::path& downloadsDirectory() const { return downloadsDirectory_; }
    std::filesystem::path resourcePath(const std::filesystem::path& relative) const {
        return resourcesDirectory_ / relative;
    }

    static std::filesystem::path defaultDataDirectory();
    static std::filesystem::path defaultResourcesDirectory();
    static std::filesystem::path defaultDownloadsDirectory();

    // The app's single instance of T, created on first use (thread-safe) and kept until the context
    // ends. Instances are destroyed in the reverse order of their creation.
    template <class T>
    T& shared() {
        std::lock_guard lock(instancesMutex_);
        auto found = instances_.find(std::type_index(typeid(T)));
        if (found != instances_.end()) {
            return *static_cast<T*>(found->second.get());
        }
        auto instance = std::make_shared<T>();
        T& reference = *instance;
        instances_.emplace(std::type_index(typeid(T)), instance);
        creationOrder_.push_back(std::move(instance));
        return reference;
    }

    // Platform services a front end or a test puts in place (notifications, location, URL opener, ...).
    template <class T>
    void install(std::shared_ptr<T> service) {
        std::lock_guard lock(instancesMutex_);
        instances_[std::type_index(typeid(T))] = service;
        creationOrder_.push_back(std::move(service));
    }

    // The installed platform service of that interface, or a `Default` put in place on first use.
    template <class Interface, class Default>
    Interface& service() {
        std::lock_guard lock(instancesMutex_);
        if (Interface* existing = installed<Interface>()) {
            return *existing;
        }
        auto created = std::make_shared<Default>();
        Interface& reference = *created;
        install<Interface>(std::move(created));
        return reference;
    }

    template <class T>
    T* installed() {
        std::lock_guard lock(instancesMutex_);
        auto found = instances_.find(std::type_index(typeid(T)));
        return found == instances_.end() ? nullptr : static_cast<T*>(found->second.get());
    }

  private:
    std::unique_ptr<Clock> clock_;
    DeviceSettings deviceSettings_;
    RunLoop mainQueue_;
    DebugLog log_;
    std::string bundleIdentifier_;
    std::filesystem::path dataDirectory_;
    std::filesystem::path documentsDirectory_;
    std::filesystem::path resourcesDirectory_;
    std::filesystem::path downloadsDirectory_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<Preferences> devicePreferences_;
    std::unique_ptr<Keychain> keychain_;
    std::unique_ptr<SerialQueue> backgroundQueue_;
    std::unique_ptr<ClockTimers> timers_;

    std::recursive_mutex instancesMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> instances_;
    std::vector<std::shared_ptr<void>> creationOrder_;
};

}  // namespace ost
