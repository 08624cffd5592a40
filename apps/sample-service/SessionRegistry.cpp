/*
 * Opens, finds and closes sessions in one map guarded by mutex_. Opening sweeps out idle sessions,
 * adds the new one and then applies the guest's cap. The two private helpers take no lock
 * themselves and must be called with it held, since the mutex cannot be locked twice by one
 * thread.
 */
#include "SessionRegistry.h"

#include <openssl/rand.h>

#include <array>

#include "HexText.h"

namespace ost::sample {

std::string SessionRegistry::open(GuestSession session) {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return {};
    }
    std::string id = HexText::encode(bytes.data(), bytes.size());
    std::lock_guard lock(mutex_);
    auto now = clock_.now();
    closeIdle(now);
    // Copied now because the session is moved away in the next statement, and the cap still needs
    // the guest.
    std::string guestId = session.guestId;
    sessions_[id] = Entry{std::move(session), ++openings_, now};
    closeOldestBeyondCap(guestId);
    return id;
}

std::optional<GuestSession> SessionRegistry::find(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    auto now = clock_.now();
    // A session idle for exactly 24 hours is still good.
    if (now - found->second.lastUsed > longestIdle) {
        sessions_.erase(found);
        return std::nullopt;
    }
    found->second.lastUsed = now;
    return found->second.session;
}

bool SessionRegistry::close(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end()) {
        return false;
    }
    // An expired session that no sweep has reached is removed too, but reported as not open.
    bool wasLive = clock_.now() - found->second.lastUsed <= longestIdle;
    sessions_.erase(found);
    return wasLive;
}

std::size_t SessionRegistry::openCount() const {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

void SessionRegistry::closeIdle(ServiceClock::TimePoint now) {
    std::erase_if(sessions_, [&](const auto& entry) { return now - entry.second.lastUsed > longestIdle; });
}

void SessionRegistry::closeOldestBeyondCap(const std::string& guestId) {
    std::size_t count = 0;
    auto oldest = sessions_.end();
    for (auto entry = sessions_.begin(); entry != sessions_.end(); ++entry) {
        if (entry->second.session.guestId != guestId) {
            continue;
        }
        ++count;
        if (oldest == sessions_.end() || entry->second.opening < oldest->second.opening) {
            oldest = entry;
        }
    }
    // One removal is enough, as open adds one session at a time: the 21st closes the one with the
    // lowest opening number, never itself.
    if (count > sessionsPerGuest) {
        sessions_.erase(oldest);
    }
}

}  // namespace ost::sample
