#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "model/OSTLocalization.h"
#include "platform/Date.h"

namespace ost {

inline constexpr const char* OST_APP_SETTINGS_CHANGED_NOTIFICATION = "OST_APP_SETTINGS_CHANGED_NOTIFICATION";
inline constexpr const char* OSTNotificationTypeKey = "OSTNotificationType";
inline constexpr const char* OSTCheckInCheckOutEligibleNotification =
    "OSTCheckInCheckOutEligibleNotification";

// The guest's three notification switches ("welcome", "checkInCheckOut", "serviceRequests"), kept in
// the preferences; a switch never stored reads as off. Reminder scheduling builds on these switches.
class OSTNotificationManager {
  public:
    // The reminders' texts, translated into the guest's language when they are scheduled.
    static constexpr const char* checkInMessage =
        ost_catalogued("You are eligible for check in. Would you like to check in now?");
    static constexpr const char* checkOutMessage =
        ost_catalogued("You are eligible for check out. Would you like to check out now?");
    static constexpr const char* welcome = "welcome";
    static constexpr const char* checkInCheckOut = "checkInCheckOut";
    static constexpr const char* serviceRequests = "serviceRequests";

    static OSTNotificationManager& shared();

    bool isNotificationsEnabledFor(const std::string& name) const;
    // Stores each entry's boolean under its name, writes the preferences at once, then posts
    // OST_APP_SETTINGS_CHANGED_NOTIFICATION without sender or user information.
    void setNotificationPreferencesFromDictionary(const nlohmann::ordered_json& preferences);
    // All three switches on, written at once; posts nothing.
    void setNotificationTypesAfterLogin();

    // Observes the stored-data and settings notifications with the reminder rebuild; a second call
    // replaces the first registration.
    void startListeningForNotifications();
    void stopListeningForNotifications();
    // Cancels every reminder, then, while "checkInCheckOut" is on, schedules one per eligibility
    // moment of the stored reservations that has not passed.
    void resetCheckInAndCheckOutLocalNotifications();
    void createLocalNotificationWithFireDate(std::optional<Date> fireDate, const std::string& message);
    // A date not earlier than now; none is never valid.
    bool isValidFireDate(std::optional<Date> fireDate) const;
    void cancelAllNotifications();
    bool isNotificationsEnabledSystemWide() const;
};

}  // namespace ost
