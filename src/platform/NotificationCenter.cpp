#include "NotificationCenter.h"

#include <algorithm>

#include "AppContext.h"

namespace ost {

NotificationCenter& NotificationCenter::shared() {
    return AppContext::current().shared<NotificationCenter>();
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Handler handler,
                                                          const void* owner) {
    std::lock_guard lock(mutex_);
    auto entry = std::make_shared<Entry>();
    entry->token = nextToken_++;
    entry->name = std::move(name);
    entry->owner = owner;
    entry->handler = std::move(handler);
    entries_.push_back(entry);
    return entry->token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        if (entry->token != token) {
            return false;
        }
        entry->active = false;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        if (entry->owner != owner) {
            return false;
        }
        entry->active = false;
        return true;
    });
}

void NotificationCenter::post(const std::string& name, const void* sender, nlohmann::json userInfo) {
    std::vector<std::shared_ptr<Entry>> receivers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            if (entry->name == name) {
                receivers.push_back(entry);
            }
        }
    }
    Notification notification{name, sender, std::move(userInfo)};
    // Handlers run outside the lock: they may post, add or remove observers themselves.
    for (const auto& entry : receivers) {
        if (entry->active) {
            entry->handler(notification);
        }
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const auto& entry) { return entry->name == name; }));
}

}  // namespace ost
