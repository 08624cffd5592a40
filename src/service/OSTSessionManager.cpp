/*
 * Writes what a sign-in leaves behind and answers questions about it from the keychain. The object
 * holds no state itself: setupDataForSession() stores the items that isLoggedIn() and
 * isVeyraMember() read back later. The user has to be stored before that call, because setting the
 * authorization header also reads the user from the preferences.
 */
#include "OSTSessionManager.h"

#include <fmt/format.h>

#include <array>
#include <random>

#include "OSTKeychainManager.h"
#include "OSTWebService.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

std::string makeDeviceIdentifier() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(device() & 0xFF);
    }
    // Only the high bits change: 0x3A becomes 0x4A here, and 0xFF becomes 0xBF in the next step.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give the usual groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02X}", bytes[i]);
    }
    return text;
}

}  // namespace

OSTSessionManager& OSTSessionManager::shared() {
    return AppContext::current().shared<OSTSessionManager>();
}

void OSTSessionManager::setupNodeMocksSessionDataWithUser(const std::optional<std::string>& user) {
    Preferences& preferences = AppContext::current().preferences();
    if (user) {
        preferences.setObject(OST_NODE_MOCKS_USER, *user);
    } else {
        preferences.removeObject(OST_NODE_MOCKS_USER);
    }
    preferences.synchronize();
}

void OSTSessionManager::setupDataForSession(const OSTSession& session, const std::string& authorizationType) {
    const std::string sessionId = session.sessionId.value_or("");
    OSTWebService::shared().setAuthorizationHeaderFor(authorizationType, sessionId);
    OSTKeychainManager::setValue(sessionId, OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    OSTKeychainManager::setValue(authorizationType, OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
    Preferences& preferences = AppContext::current().preferences();
    preferences.setObject(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT, nlohmann::json::array());
    preferences.setObject(OST_VALET_SERVICE_TICKET_NUMBER_HASHES, nlohmann::json::object());
    preferences.synchronize();
}

bool OSTSessionManager::isLoggedIn() const {
    // Tests that the item is present, not what it holds.
    return OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2).has_value();
}

bool OSTSessionManager::isVeyraMember() const {
    // A missing item compares unequal, so a guest who is not signed in gets false.
    return OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY) ==
           std::optional<std::string>(veyraAuthorizationType);
}

std::string OSTSessionManager::vendorId() {
    const std::string key = AppContext::current().bundleIdentifier() + ".vendorId";
    auto stored = OSTKeychainManager::valueForKey(key);
    // An empty stored value counts as missing and is replaced by a new identifier.
    if (stored && !stored->empty()) {
        return *stored;
    }
    std::string identifier = makeDeviceIdentifier();
    OSTKeychainManager::setValue(identifier, key);
    return identifier;
}

}  // namespace ost
