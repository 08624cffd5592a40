#include "OSTAppStateManager.h"

#include "platform/AppContext.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTSessionManager.h"
#include "store/OSTDatabaseController.h"

namespace ost {

OSTAppStateManager& OSTAppStateManager::shared() {
    return AppContext::current().shared<OSTAppStateManager>();
}

void OSTAppStateManager::setCurrentReservation(std::optional<OSTReservation> reservation) {
    currentReservation_ = std::move(reservation);
}

void OSTAppStateManager::setCurrentProperty(std::optional<OSTProperty> property) {
    currentProperty_ = std::move(property);
}

bool OSTAppStateManager::isLoggedIn() const {
    return OSTSessionManager::shared().isLoggedIn();
}

bool OSTAppStateManager::isVeyraMember() const {
    return OSTSessionManager::shared().isVeyraMember();
}

std::string OSTAppStateManager::vendorId() const {
    return OSTSessionManager::shared().vendorId();
}

void OSTAppStateManager::setupDataForSession(const OSTSession& session,
                                             const std::string& authorizationType) const {
    OSTSessionManager::shared().setupDataForSession(session, authorizationType);
}

void OSTAppStateManager::setupNodeMocksSessionDataWithUser(const std::optional<std::string>& user) const {
    OSTSessionManager::shared().setupNodeMocksSessionDataWithUser(user);
}

void OSTAppStateManager::clearSessionData() {
    // Nothing of the previous guest may stay reachable: their stay and its hotel go with the session.
    setCurrentReservation(std::nullopt);
    setCurrentProperty(std::nullopt);
    OSTKeychainManager::removeValueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    OSTKeychainManager::removeValueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
    OSTHTTPSessionManager::sharedManager().setValue(std::nullopt, "Authorization");
    AppContext::current().preferences().removeAll();
    // Nothing of the session is left to be out of date.
    if (auto* freshness = AppContext::current().installed<OSTDataFreshness>()) {
        freshness->forgetSession();
    }
    OSTNotificationManager::shared().cancelAllNotifications();
    // The database controller is created here, on the calling thread, so the wipe never races its creation.
    OSTDatabaseController& database = OSTDatabaseController::shared();
    AppContext::current().backgroundQueue().async([&database] { database.deleteAllData(); });
}

}  // namespace ost
