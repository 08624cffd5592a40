/*
 * Passes reads, writes and deletions to the keychain of the current app context, which is looked
 * up on each call, so no state is kept here. A value is found again only under the key it was
 * stored with.
 */
#include "OSTKeychainManager.h"

#include "platform/AppContext.h"

namespace ost {

void OSTKeychainManager::setValue(const std::string& value, const std::string& key) {
    AppContext& context = AppContext::current();
    (void)context.keychain().setPassword(value, context.bundleIdentifier(), key);
}

std::optional<std::string> OSTKeychainManager::valueForKey(const std::string& key) {
    AppContext& context = AppContext::current();
    return context.keychain().passwordForService(context.bundleIdentifier(), key);
}

void OSTKeychainManager::removeValueForKey(const std::string& key) {
    AppContext& context = AppContext::current();
    (void)context.keychain().deletePassword(context.bundleIdentifier(), key);
}

}  // namespace ost
