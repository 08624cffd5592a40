/*
 * Keeps a map for lookups and a deque for age in step under one mutex: enroll changes both
 * together, so a token stands once in each.
 */
#include "DeviceRegistry.h"

#include <algorithm>

namespace ost::sample {

bool DeviceRegistry::enroll(const std::string& token, Registration registration) {
    std::lock_guard lock(mutex_);
    auto [entry, added] = devices_.insert_or_assign(token, std::move(registration));
    if (!added) {
        // Dropping the old position makes a renewed token the youngest and avoids a duplicate.
        order_.erase(std::find(order_.begin(), order_.end(), token));
    }
    order_.push_back(token);
    if (order_.size() > devicesKept) {
        // The map entry goes first, because its key is read from the deque's front.
        devices_.erase(order_.front());
        order_.pop_front();
    }
    return !added;
}

std::optional<DeviceRegistry::Registration> DeviceRegistry::find(const std::string& token) const {
    std::lock_guard lock(mutex_);
    auto found = devices_.find(token);
    if (found == devices_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::size_t DeviceRegistry::count() const {
    std::lock_guard lock(mutex_);
    return devices_.size();
}

}  // namespace ost::sample
