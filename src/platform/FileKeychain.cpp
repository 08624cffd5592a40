/*
 * Holds the passwords as a nested JSON object in memory, loaded once from the file at
 * construction. Lookups read only that object, while a successful set or delete changes it and
 * then writes the whole of it back, all under one mutex.
 */
#include "FileKeychain.h"

#include "AtomicFile.h"
#include "DebugLog.h"

namespace ost {

FileKeychain::FileKeychain(std::filesystem::path file) : file_(std::move(file)) {
    if (auto contents = AtomicFile::read(file_)) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so ends in the else branch.
        auto parsed = nlohmann::json::parse(*contents, nullptr, false);
        if (parsed.is_object()) {
            items_ = std::move(parsed);
        } else {
            debugLog("Error: The keychain file could not be read; starting with an empty keychain.");
        }
    }
}

std::optional<std::string> FileKeychain::passwordForService(const std::string& service,
                                                            const std::string& account) const {
    std::lock_guard lock(mutex_);
    // find is used because it leaves the object unchanged when the service is absent.
    auto serviceItems = items_.find(service);
    if (serviceItems == items_.end() || !serviceItems->is_object()) {
        return std::nullopt;
    }
    auto item = serviceItems->find(account);
    if (item == serviceItems->end() || !item->is_string()) {
        return std::nullopt;
    }
    return item->get<std::string>();
}

bool FileKeychain::setPassword(const std::string& password, const std::string& service,
                               const std::string& account) {
    std::lock_guard lock(mutex_);
    // operator[] adds a null entry for a new service; that, or any other non-object value, is
    // replaced before the account is stored.
    if (!items_[service].is_object()) {
        items_[service] = nlohmann::json::object();
    }
    items_[service][account] = password;
    return writeLocked();
}

bool FileKeychain::deletePassword(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    auto serviceItems = items_.find(service);
    if (serviceItems == items_.end() || !serviceItems->is_object() || !serviceItems->contains(account)) {
        return false;
    }
    serviceItems->erase(account);
    // A service that has lost its last account is removed too, so no empty objects pile up in the
    // file.
    if (serviceItems->empty()) {
        items_.erase(service);
    }
    return writeLocked();
}

// The caller must already hold mutex_, which is not recursive, so locking it again here would
// deadlock.
bool FileKeychain::writeLocked() {
    // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
    // throw.
    bool written =
        AtomicFile::write(file_, items_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!written) {
        debugLog("Error: The keychain file could not be written.");
    }
    return written;
}

}  // namespace ost
