/*
 * Answers a push registration by posting the stored token to the main queue, for whichever handler
 * is set at that moment; without one, nothing is posted.
 */
#include "FixedTokenRemoteNotifications.h"

#include "AppContext.h"

namespace ost {

namespace {
std::vector<uint8_t> defaultToken() {
    std::vector<uint8_t> token(32);
    for (size_t i = 0; i < token.size(); ++i) {
        // The 32 bytes run from 0xA0 to 0xBF (0xA0 + 31).
        token[i] = static_cast<uint8_t>(0xA0 + i);
    }
    return token;
}
}  // namespace

FixedTokenRemoteNotifications::FixedTokenRemoteNotifications() : token_(defaultToken()) {}

FixedTokenRemoteNotifications::FixedTokenRemoteNotifications(std::vector<uint8_t> token)
    : token_(std::move(token)) {}

void FixedTokenRemoteNotifications::registerForRemoteNotifications() {
    TokenHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = handler_;
    }
    if (handler) {
        // Handler and token are captured by copy, so the posted task does not depend on this
        // object.
        AppContext::current().mainQueue().async([handler, token = token_] { handler(token); });
    }
}

void FixedTokenRemoteNotifications::setTokenHandler(TokenHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

}  // namespace ost
