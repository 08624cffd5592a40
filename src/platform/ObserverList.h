#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ost {

// The observers of one source of news (the notification centre, reachability), safe to use from any
// thread. Observers are called in the order they were added, on the notifying thread and outside the
// lock, so a handler may add, remove or notify in turn; one removed while a notification is running
// is not called afterwards. An observer may carry a topic (notify only reaches those of the topic
// given) and an owner, so everything one object added can be removed at once.
template <class... Args>
class ObserverList {
  public:
    using Token = uint64_t;
    using Handler = std::function<void(Args...)>;

    Token add(Handler handler, const void* owner = nullptr, std::string topic = {}) {
        auto entry = std::make_shared<Entry>();
        entry->owner = owner;
        entry->topic = std::move(topic);
        entry->handler = std::move(handler);
        std::lock_guard lock(mutex_);
        entry->token = nextToken_++;
        entries_.push_back(entry);
        return entry->token;
    }

    void remove(Token token) {
        removeWhere([token](const Entry& entry) { return entry.token == token; });
    }

    // Removes every observer added with that owner; a null owner removes nothing.
    void removeOwnedBy(const void* owner) {
        if (owner != nullptr) {
            removeWhere([owner](const Entry& entry) { return entry.owner == owner; });
        }
    }

    // Calls every observer, whatever its topic.
    void notify(Args... args) const {
        for (const auto& entry : snapshot([](const Entry&) { return true; })) {
            if (entry->active) {
                entry->handler(args...);
            }
        }
    }

    // Calls the observers added with that topic.
    void notifyTopic(const std::string& topic, Args... args) const {
        for (const auto& entry : snapshot([&](const Entry& candidate) { return candidate.topic == topic; })) {
            if (entry->active) {
                entry->handler(args...);
            }
        }
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    std::size_t countForTopic(const std::string& topic) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(
            entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->topic == topic; }));
    }

  private:
    struct Entry {
        Token token = 0;
        const void* owner = nullptr;
        std::string topic;
        Handler handler;
        std::atomic<bool> active{true};
    };

    template <class Predicate>
    void removeWhere(Predicate matches) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
            if (!matches(*entry)) {
                return false;
            }
            entry->active = false;
            return true;
        });
    }

    template <class Predicate>
    std::vector<std::shared_ptr<Entry>> snapshot(Predicate matches) const {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<Entry>> chosen;
        for (const auto& entry : entries_) {
            if (matches(*entry)) {
                chosen.push_back(entry);
            }
        }
        return chosen;
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace ost
