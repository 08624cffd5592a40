#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <mutex>
#include <optional>

#include "platform/Clock.h"
#include "platform/InProcessLocalNotifications.h"

namespace ost {

// Reminders for the desktop: kept in memory, fired against the app's clock by one single-shot timer
// armed for the earliest reminder (none while nothing is scheduled, so an idle app does not wake),
// each shown as a desktop notification (freedesktop notifications over D-Bus; a log line where there
// is no session bus) and then delivered to the app object as the phone would.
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

    // The longest the timer waits before it looks at the clock again.
    static constexpr int kLongestWaitMs = 60 * 60 * 1000;

    // Fires what is due now; returns how many fired.
    int fireDue();
    // The clock was set or jumped: fires what is due by it now and arms the timer for the next.
    void clockChanged();
    // How long the armed timer waits, none when it is not armed.
    std::optional<int> armedWaitMs() const;
    // Fires the earliest scheduled reminder (and any at the same moment) at once, for the developer
    // panel; returns how many fired.
    int fireNext();

  signals:
    void scheduleChanged();

  private:
    void armTimer();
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
