#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Date.h"

namespace ost {

// A reminder the platform shows at its fire date.
struct LocalNotification {
    Date fireDate;
    std::string alertBody;
    nlohmann::json userInfo = nlohmann::json::object();
};

// The platform's local notifications: permission, scheduling, cancelling, and delivery back to the
// app object when one fires while the app runs or is opened from one.
class LocalNotifications {
  public:
    using DeliveryHandler = std::function<void(const LocalNotification&)>;
    using PermissionHandler = std::function<void(bool alertsAllowed)>;

    // The one the front end installed in the current app context; in tests and tools that install
    // none, a stand-in that keeps reminders in memory, put in place on first use.
    static LocalNotifications& shared();

    virtual ~LocalNotifications() = default;

    // Asks once for permission to show alerts; the answer arrives on the main queue.
    virtual void requestAlertPermission(PermissionHandler handler) = 0;
    virtual bool alertsAllowed() const = 0;

    virtual void schedule(const LocalNotification& notification) = 0;
    virtual void cancelAll() = 0;
    virtual std::vector<LocalNotification> scheduled() const = 0;

    virtual void setDeliveryHandler(DeliveryHandler handler) = 0;
};

}  // namespace ost
