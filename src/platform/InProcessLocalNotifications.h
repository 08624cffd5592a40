#pragma once

#include <mutex>

#include "LocalNotifications.h"

namespace ost {

// Local notifications kept in memory. `fireDue` delivers, in fire-date order, every reminder whose
// moment has come; front ends call it from a timer, tests and the console call it directly.
class InProcessLocalNotifications final : public LocalNotifications {
  public:
    void requestAlertPermission(PermissionHandler handler) override;
    bool alertsAllowed() const override;
    void schedule(const LocalNotification& notification) override;
    void cancelAll() override;
    std::vector<LocalNotification> scheduled() const override;
    void setDeliveryHandler(DeliveryHandler handler) override;

    // What the person answers when asked; granted unless set otherwise.
    void setPermissionAnswer(bool granted);
    // The person changes the app's alerts in the device's settings, after being asked or not.
    void setAlertsAllowed(bool allowed);
    int permissionRequestCount() const;

    // Delivers and removes the reminders due at `now`; returns how many fired.
    int fireDue(Date now);

  private:
    mutable std::mutex mutex_;
    std::vector<LocalNotification> scheduled_;
    DeliveryHandler deliveryHandler_;
    bool permissionAnswer_ = true;
    bool alertsAllowed_ = false;
    int permissionRequests_ = 0;
};

}  // namespace ost
