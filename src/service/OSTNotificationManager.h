#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ost {

inline constexpr const char* OST_APP_SETTINGS_CHANGED_NOTIFICATION = "OST_APP_SETTINGS_CHANGED_NOTIFICATION";

// The guest's three notification switches ("welcome", "checkInCheckOut", "serviceRequests"), kept in
// the preferences; a switch never stored reads as off. Reminder scheduling builds on these switches.
class OSTNotificationManager {
  public:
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
};

}  // namespace ost
