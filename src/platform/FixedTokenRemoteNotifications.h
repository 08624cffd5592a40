#pragma once

#include <mutex>

#include "RemoteNotifications.h"

namespace ost {

// Where no push service exists: every registration answers, on the main queue, with one fixed token.
class FixedTokenRemoteNotifications final : public RemoteNotifications {
  public:
    FixedTokenRemoteNotifications();
    explicit FixedTokenRemoteNotifications(std::vector<uint8_t> token);

    void registerForRemoteNotifications() override;
    void setTokenHandler(TokenHandler handler) override;

    const std::vector<uint8_t>& token() const { return token_; }

  private:
    std::mutex mutex_;
    std::vector<uint8_t> token_;
    TokenHandler handler_;
};

}  // namespace ost
