#include "DesktopLocalNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <algorithm>

#include "platform/DebugLog.h"

namespace ost {

DesktopLocalNotifications::DesktopLocalNotifications(const Clock& clock, bool showOnDesktop, QObject* parent)
    : QObject(parent), clock_(clock), showOnDesktop_(showOnDesktop) {
    reminders_.setDeliveryHandler([this](const LocalNotification& notification) { deliver(notification); });
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { fireDue(); });
    timer_.start();
}

void DesktopLocalNotifications::requestAlertPermission(PermissionHandler handler) {
    reminders_.requestAlertPermission(std::move(handler));
}

bool DesktopLocalNotifications::alertsAllowed() const {
    return reminders_.alertsAllowed();
}

void DesktopLocalNotifications::schedule(const LocalNotification& notification) {
    reminders_.schedule(notification);
    QMetaObject::invokeMethod(this, &DesktopLocalNotifications::scheduleChanged, Qt::QueuedConnection);
}

void DesktopLocalNotifications::cancelAll() {
    reminders_.cancelAll();
    QMetaObject::invokeMethod(this, &DesktopLocalNotifications::scheduleChanged, Qt::QueuedConnection);
}

std::vector<LocalNotification> DesktopLocalNotifications::scheduled() const {
    return reminders_.scheduled();
}

void DesktopLocalNotifications::setDeliveryHandler(DeliveryHandler handler) {
    std::lock_guard lock(mutex_);
    appHandler_ = std::move(handler);
}

// Leaves the timer as it is. When called alone, a running timer still ends at its old time, finds
// nothing more due and is armed afresh.
int DesktopLocalNotifications::fireDue() {
    int fired = reminders_.fireDue(clock_.now());
    if (fired > 0) {
        emit scheduleChanged();
    }
    return fired;
}

int DesktopLocalNotifications::fireNext() {
    auto pending = reminders_.scheduled();
    if (pending.empty()) {
        return 0;
    }
    auto earliest = std::min_element(pending.begin(), pending.end(),
                                     [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
    int fired = reminders_.fireDue(std::max(earliest->fireDate, clock_.now()));
    emit scheduleChanged();
    return fired;
}

void DesktopLocalNotifications::deliver(const LocalNotification& notification) {
    showOnDesktop(notification);
    DeliveryHandler handler;
    {
        // The handler is copied under the lock and called after it is released, so it may itself
        // call setDeliveryHandler without a deadlock.
        std::lock_guard lock(mutex_);
        handler = appHandler_;
    }
    if (handler) {
        handler(notification);
    }
}

void DesktopLocalNotifications::showOnDesktop(const LocalNotification& notification) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!showOnDesktop_ || !bus.isConnected()) {
        OST_LOG("reminder: {}", notification.alertBody);
        return;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", "Notify");
    // Order and types have to match the Notify signature: the unsigned 0 replaces no earlier
    // notification, and -1 leaves the display time to the notification server.
    message << QStringLiteral("Ostrel My Stay") << 0u << QString() << QStringLiteral("Ostrel My Stay")
            << QString::fromStdString(notification.alertBody) << QStringList() << QVariantMap() << -1;
    bus.asyncCall(message);
}

}  // namespace ost
