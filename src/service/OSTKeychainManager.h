#pragma once

#include <optional>
#include <string>

namespace ost {

inline constexpr const char* OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2 =
    "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2";
inline constexpr const char* OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY =
    "OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY";

// The app's items in the keychain: generic passwords under the bundle identifier as service name,
// one account per key. Outcomes are not reported; a failed write shows up as a missing item later.
class OSTKeychainManager {
  public:
    static void setValue(const std::string& value, const std::string& key);
    static std::optional<std::string> valueForKey(const std::string& key);
    static void removeValueForKey(const std::string& key);
};

}  // namespace ost
