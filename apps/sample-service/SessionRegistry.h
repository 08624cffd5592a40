#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "GuestSession.h"
#include "ServiceClock.h"

namespace ost::sample {

// The open sessions, keyed by random 128-bit identifiers written as 32 hexadecimal digits. A session
// left unused for a day ends, and a guest keeps at most a few: a new one closes the guest's oldest.
// Time is the service's clock. Thread-safe: the HTTP server calls it from several threads.
class SessionRegistry {
  public:
    static constexpr auto longestIdle = std::chrono::hours(24);
    static constexpr std::size_t sessionsPerGuest = 20;

    explicit SessionRegistry(const ServiceClock& clock) : clock_(clock) {}

    // A new identifier for the session; empty text if the system had no random bytes to give.
    std::string open(GuestSession session);
    // The session, which counts as a use of it; none when unknown or idle too long.
    std::optional<GuestSession> find(const std::string& sessionId);
    // False when no such session was open.
    bool close(const std::string& sessionId);
    std::size_t openCount() const;

  private:
    struct Entry {
        GuestSession session;
        std::uint64_t opening = 0;  // order of opening, oldest lowest
        ServiceClock::TimePoint lastUsed{};
    };

    void closeIdle(ServiceClock::TimePoint now);
    void closeOldestBeyondCap(const std::string& guestId);

    const ServiceClock& clock_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> sessions_;
    std::uint64_t openings_ = 0;
};

}  // namespace ost::sample
