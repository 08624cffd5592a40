#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <mutex>

#include "platform/Clock.h"
#include "platform/InProcessLocalNotifications.h"

namespace ost {

// Reminders for the desktop: kept in memory, fired by a timer against the app's clock, each shown
// as a desktop notification (freedesktop notifications over D-Bus; a log line where there is no
// session bus) and then delivered to the app object as the phone would.
class DesktopLocalNotifications final : public QObject, public LocalNotifications {
    Q_OBJECT

  public:
    DesktopLocalNotifications(const Clock& clock, bool showOnDesktop, QObject* parent = nullptr);

    void requestAlertPermission(PermissionHandler handler) override;
    bool alertsAllowed() const override;
    void schedule(const LocalNotification& notification) override;
    void cancelAll() override;
    std::vector<LocalNotification> scheduled() const override;
    void setDeliveryHandler(DeliveryHandler handler) override;

    // The app's alerts switched on or off in the desktop's stand-in for the device's settings.
    void setAlertsAllowed(bool allowed) { reminders_.setAlertsAllowed(allowed); }

    // Fires what is due now; returns how many fired.
    int fireDue();
    // Fires the earliest scheduled reminder (and any at the same moment) at once, for the developer
    // panel; returns how many fired.
    int fireNext();

  signals:
    void scheduleChanged();

  private:
    void deliver(const LocalNotification& notification);
    void showOnDesktop(const LocalNotification& notification);

    const Clock& clock_;
    bool showOnDesktop_;
    InProcessLocalNotifications reminders_;
    QTimer timer_;
    mutable std::mutex mutex_;
    DeliveryHandler appHandler_;
};

}  // namespace ost
