/*
 * Keeps preferences as one JSON object in memory, loaded once by the constructor and guarded by
 * mutex_. A change is made in memory first and then writeLocked rewrites the whole file. If that
 * write fails, memory is ahead of the file and unsaved_ stays set until a later write succeeds.
 */
#include "Preferences.h"

#include "AtomicFile.h"
#include "DebugLog.h"

namespace ost {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    if (auto contents = AtomicFile::read(file_)) {
        // With exceptions off, malformed text gives a discarded value that is not an object. Valid
        // JSON of another kind, such as [1, 2], is rejected by the same test.
        auto parsed = nlohmann::json::parse(*contents, nullptr, false);
        if (parsed.is_object()) {
            values_ = std::move(parsed);
        } else {
            debugLog("Error: The preferences file could not be read; starting with empty preferences.");
        }
    }
}

std::optional<nlohmann::json> Preferences::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return *found;
}

void Preferences::setObject(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found != values_.end() && *found == value) {
        return;
    }
    values_[key] = std::move(value);
    writeLocked();
}

void Preferences::removeObject(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(key) == 0) {
        return;
    }
    writeLocked();
}

void Preferences::removeAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) {
        return;
    }
    values_ = nlohmann::json::object();
    writeLocked();
}

// The typed getters take no lock themselves because objectForKey locks mutex_, which is not
// recursive.
bool Preferences::boolForKey(const std::string& key) const {
    auto value = objectForKey(key);
    return value && value->is_boolean() && value->get<bool>();
}

std::optional<std::string> Preferences::stringForKey(const std::string& key) const {
    auto value = objectForKey(key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<double> Preferences::doubleForKey(const std::string& key) const {
    auto value = objectForKey(key);
    // Integers count as numbers too, so a stored 3 comes back as 3.0.
    if (!value || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

bool Preferences::synchronize() {
    std::lock_guard lock(mutex_);
    return !unsaved_ || writeLocked();
}

// The caller must hold mutex_. Invalid UTF-8 in a string is replaced in the output, where the
// default handler would make dump throw.
bool Preferences::writeLocked() {
    bool written =
        AtomicFile::write(file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) {
        debugLog("Error: The preferences file could not be written.");
    }
    unsaved_ = !written;
    return written;
}

}  // namespace ost
