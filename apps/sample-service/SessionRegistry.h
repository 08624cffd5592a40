#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "GuestSession.h"

namespace ost::sample {

// The open sessions, keyed by random 128-bit identifiers written as 32 hexadecimal digits.
// Thread-safe: the HTTP server calls it from several threads.
class SessionRegistry {
  public:
    // A new identifier for the session; empty text if the system had no random bytes to give.
    std::string open(GuestSession session);
    std::optional<GuestSession> find(const std::string& sessionId) const;
    // False when no such session was open.
    bool close(const std::string& sessionId);

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, GuestSession> sessions_;
};

}  // namespace ost::sample
