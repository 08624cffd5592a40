/*
 * Keeps reminders in a list until they are cancelled or a call with the current time takes out the
 * due ones and hands them to the delivery handler. Permission is a simulated answer, copied into
 * the allowed flag on each request. One mutex guards the state, and handlers run outside it.
 */
#include "InProcessLocalNotifications.h"

#include <algorithm>

#include "AppContext.h"

namespace ost {

void InProcessLocalNotifications::requestAlertPermission(PermissionHandler handler) {
    bool granted = false;
    {
        std::lock_guard lock(mutex_);
        ++permissionRequests_;
        alertsAllowed_ = permissionAnswer_;
        granted = alertsAllowed_;
    }
    if (handler) {
        // The answer is captured when asked, so a later change of the alerts setting does not
        // alter what the handler hears.
        AppContext::current().mainQueue().async(
            [handler = std::move(handler), granted] { handler(granted); });
    }
}

void InProcessLocalNotifications::setAlertsAllowed(bool allowed) {
    std::lock_guard lock(mutex_);
    alertsAllowed_ = allowed;
}

bool InProcessLocalNotifications::alertsAllowed() const {
    std::lock_guard lock(mutex_);
    return alertsAllowed_;
}

void InProcessLocalNotifications::schedule(const LocalNotification& notification) {
    std::lock_guard lock(mutex_);
    scheduled_.push_back(notification);
}

void InProcessLocalNotifications::cancelAll() {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
}

std::vector<LocalNotification> InProcessLocalNotifications::scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

void InProcessLocalNotifications::setDeliveryHandler(DeliveryHandler handler) {
    std::lock_guard lock(mutex_);
    deliveryHandler_ = std::move(handler);
}

void InProcessLocalNotifications::setPermissionAnswer(bool granted) {
    std::lock_guard lock(mutex_);
    permissionAnswer_ = granted;
}

int InProcessLocalNotifications::permissionRequestCount() const {
    std::lock_guard lock(mutex_);
    return permissionRequests_;
}

int InProcessLocalNotifications::fireDue(Date now) {
    std::vector<LocalNotification> due;
    DeliveryHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Due reminders move to the front and notDue points at the first one that stays. With fire
        // dates 30, 10, 50 and now 30, the due ones are 30 and 10, and 50 remains.
        auto notDue = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                            [&](const LocalNotification& n) { return n.fireDate <= now; });
        due.assign(scheduled_.begin(), notDue);
        // Removal comes before delivery, so a handler may schedule or cancel reminders, and a
        // second call does not deliver the same ones again.
        scheduled_.erase(scheduled_.begin(), notDue);
        handler = deliveryHandler_;
    }
    // The list is in scheduling order, so it is sorted here; reminders with equal dates keep that
    // order.
    std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.fireDate < b.fireDate;
    });
    // Without a handler the due reminders are still removed and counted.
    if (handler) {
        for (const auto& notification : due) {
            handler(notification);
        }
    }
    return static_cast<int>(due.size());
}

}  // namespace ost
