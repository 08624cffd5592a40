#include "OSTNotificationManager.h"

#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"

namespace ost {

OSTNotificationManager& OSTNotificationManager::shared() {
    return AppContext::current().shared<OSTNotificationManager>();
}

bool OSTNotificationManager::isNotificationsEnabledFor(const std::string& name) const {
    return AppContext::current().preferences().boolForKey(name);
}

void OSTNotificationManager::setNotificationPreferencesFromDictionary(
    const nlohmann::ordered_json& preferences) {
    Preferences& store = AppContext::current().preferences();
    for (const auto& [name, value] : preferences.items()) {
        store.setObject(name, value.is_boolean() ? value.get<bool>() : false);
    }
    store.synchronize();
    NotificationCenter::shared().post(OST_APP_SETTINGS_CHANGED_NOTIFICATION);
}

void OSTNotificationManager::setNotificationTypesAfterLogin() {
    Preferences& store = AppContext::current().preferences();
    store.setObject(welcome, true);
    store.setObject(checkInCheckOut, true);
    store.setObject(serviceRequests, true);
    store.synchronize();
}

}  // namespace ost
