#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ost {

// Registration for remote notifications; the platform answers with the device token.
class RemoteNotifications {
  public:
    using TokenHandler = std::function<void(const std::vector<uint8_t>& deviceToken)>;

    // The one the front end installed in the current app context; in tests and tools that install
    // none, a stand-in that answers with a fixed token, put in place on first use.
    static RemoteNotifications& shared();

    virtual ~RemoteNotifications() = default;
    virtual void registerForRemoteNotifications() = 0;
    virtual void setTokenHandler(TokenHandler handler) = 0;
};

}  // namespace ost
