#include "OSTNotificationManager.h"

#include "OSTWebService.h"
#include "platform/AppContext.h"
#include "platform/LocalNotifications.h"
#include "platform/NotificationCenter.h"
#include "store/OSTReservationDatabaseController.h"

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
        // A value that is not a boolean is stored as off, so the text "true" turns a switch off.
        store.setObject(name, value.is_boolean() ? value.get<bool>() : false);
    }
    store.synchronize();
    // Posted after the values are stored, because the rebuild it sets off reads them.
    NotificationCenter::shared().post(OST_APP_SETTINGS_CHANGED_NOTIFICATION);
}

void OSTNotificationManager::setNotificationTypesAfterLogin() {
    Preferences& store = AppContext::current().preferences();
    store.setObject(welcome, true);
    store.setObject(checkInCheckOut, true);
    store.setObject(serviceRequests, true);
    store.synchronize();
}

namespace {
LocalNotifications& localNotifications() {
    return LocalNotifications::shared();
}
}  // namespace

void OSTNotificationManager::startListeningForNotifications() {
    // Without this a second call would register twice, and each change would run the rebuild
    // twice.
    stopListeningForNotifications();
    NotificationCenter& center = NotificationCenter::shared();
    auto rebuild = [this](const Notification&) { resetCheckInAndCheckOutLocalNotifications(); };
    center.addObserver(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, rebuild, this);
    center.addObserver(OST_APP_SETTINGS_CHANGED_NOTIFICATION, rebuild, this);
}

void OSTNotificationManager::stopListeningForNotifications() {
    NotificationCenter::shared().removeObserver(static_cast<const void*>(this));
}

void OSTNotificationManager::resetCheckInAndCheckOutLocalNotifications() {
    cancelAllNotifications();
    if (!isNotificationsEnabledFor(checkInCheckOut)) {
        return;
    }
    for (const auto& reservation : OSTReservationDatabaseController::shared().fetchReservations()) {
        createLocalNotificationWithFireDate(reservation.checkinEligible, ost_tr(checkInMessage));
        createLocalNotificationWithFireDate(reservation.checkoutEligible, ost_tr(checkOutMessage));
    }
}

void OSTNotificationManager::createLocalNotificationWithFireDate(std::optional<Date> fireDate,
                                                                 const std::string& message) {
    if (!isValidFireDate(fireDate)) {
        return;
    }
    localNotifications().schedule(LocalNotification{
        *fireDate, message, {{OSTNotificationTypeKey, OSTCheckInCheckOutEligibleNotification}}});
}

bool OSTNotificationManager::isValidFireDate(std::optional<Date> fireDate) const {
    // A date equal to the current time still counts as valid.
    return fireDate && AppContext::current().clock().now() <= *fireDate;
}

void OSTNotificationManager::cancelAllNotifications() {
    localNotifications().cancelAll();
}

bool OSTNotificationManager::isNotificationsEnabledSystemWide() const {
    return localNotifications().alertsAllowed();
}

}  // namespace ost
