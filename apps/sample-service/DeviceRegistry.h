#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace ost::sample {

// The devices registered for notifications, one registration per device token: registering again
// replaces the device's previous registration. At most `devicesKept` are kept, the oldest going
// first, since anyone may register. Thread-safe.
class DeviceRegistry {
  public:
    static constexpr std::size_t devicesKept = 1000;

    struct Registration {
        std::string deviceType;
        std::string guestId;  // empty when registered before signing in
    };

    // True when the token was already registered and its registration was replaced.
    bool enroll(const std::string& token, Registration registration);
    std::optional<Registration> find(const std::string& token) const;
    std::size_t count() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Registration, std::less<>> devices_;
    std::deque<std::string> order_;  // tokens, oldest registration first
};

}  // namespace ost::sample
