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
    sessions_[id] = std::move(session);
    return id;
}

std::optional<GuestSession> SessionRegistry::find(const std::string& sessionId) const {
    std::lock_guard lock(mutex_);
    auto found = sessions_.find(sessionId);
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SessionRegistry::close(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    return sessions_.erase(sessionId) > 0;
}

}  // namespace ost::sample
