#include "DesktopLocalNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "platform/DebugLog.h"

namespace ost {

DesktopLocalNotifications::DesktopLocalNotifications(const Clock& clock, bool showOnDesktop, QObject* parent)
    : QObject(parent), clock_(clock), showOnDesktop_(showOnDesktop) {
    reminders_.setDeliveryHandler([this](const LocalNotification& notification) { deliver(notification); });
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        fireDue();
        armTimer();
    });
    // Back from sleep the wall clock may have moved on without the timer: look again.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) {
                clockChanged();
            }
        });
    }
}

void DesktopLocalNotifications::clockChanged() {
    fireDue();
    armTimer();
}

void DesktopLocalNotifications::armTimer() {
    auto pending = reminders_.scheduled();
    if (pending.empty()) {
        timer_.stop();
        return;
    }
    auto earliest = std::min_element(pending.begin(), pending.end(),
                                     [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
    double waitMs = std::ceil((earliest->fireDate - clock_.now()) * 1000);
    // The timer counts steady time; a long wait is cut so that a change of the wall clock is caught.
    timer_.start(static_cast<int>(std::clamp(waitMs, 0.0, static_cast<double>(kLongestWaitMs))));
}

std::optional<int> DesktopLocalNotifications::armedWaitMs() const {
    if (!timer_.isActive()) {
        return std::nullopt;
    }
    return timer_.interval();
}

void DesktopLocalNotifications::requestAlertPermission(PermissionHandler handler) {
    reminders_.requestAlertPermission(std::move(handler));
}

bool DesktopLocalNotifications::alertsAllowed() const {
    return reminders_.alertsAllowed();
}

void DesktopLocalNotifications::schedule(const LocalNotification& notification) {
    reminders_.schedule(notification);
    QMetaObject::invokeMethod(this, [this] { armTimer(); });
    QMetaObject::invokeMethod(this, &DesktopLocalNotifications::scheduleChanged, Qt::QueuedConnection);
}

void DesktopLocalNotifications::cancelAll() {
    reminders_.cancelAll();
    QMetaObject::invokeMethod(this, [this] { armTimer(); });
    QMetaObject::invokeMethod(this, &DesktopLocalNotifications::scheduleChanged, Qt::QueuedConnection);
}

std::vector<LocalNotification> DesktopLocalNotifications::scheduled() const {
    return reminders_.scheduled();
}

void DesktopLocalNotifications::setDeliveryHandler(DeliveryHandler handler) {
    std::lock_guard lock(mutex_);
    appHandler_ = std::move(handler);
}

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
    armTimer();
    emit scheduleChanged();
    return fired;
}

void DesktopLocalNotifications::deliver(const LocalNotification& notification) {
    showOnDesktop(notification);
    DeliveryHandler handler;
    {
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
    message << QStringLiteral("Ostrel My Stay") << 0u << QString() << QStringLiteral("Ostrel My Stay")
            << QString::fromStdString(notification.alertBody) << QStringList() << QVariantMap() << -1;
    bus.asyncCall(message);
}

}  // namespace ost
