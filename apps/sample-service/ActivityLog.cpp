/*
 * Keeps a bounded history of entries behind one mutex, dropping the oldest first, and hands each
 * new entry to the observer.
 */
#include "ActivityLog.h"

namespace ost::sample {

void ActivityLog::record(std::string kind, nlohmann::json details) {
    std::function<void(const Entry&)> observer;
    Entry entry{std::move(kind), std::move(details)};
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
        if (entries_.size() > entriesKept) {
            entries_.pop_front();
        }
        // Copied under the lock but called after its release, so an observer may itself call
        // entries() or setObserver() without deadlocking on the mutex.
        observer = observer_;
    }
    if (observer) {
        observer(entry);
    }
}

std::vector<nlohmann::json> ActivityLog::entries(std::string_view kind) const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> found;
    for (const auto& entry : entries_) {
        if (entry.kind == kind) {
            found.push_back(entry.details);
        }
    }
    return found;
}

void ActivityLog::setObserver(std::function<void(const Entry&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

}  // namespace ost::sample
