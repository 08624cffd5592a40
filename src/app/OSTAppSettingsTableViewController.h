#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/OSTLocalization.h"
#include "ui/OSTTableViewController.h"

namespace ost {

struct OSTAppSettingsTableViewControllerNotificationsCell;

// The settings screen the side menu opens: the location permission, the guest's three kinds of
// notifications (changed on the chain's service first, kept locally once it accepts), the
// information pages, and the app's appearance and text size (the system's or one chosen here). The switches
// are read again each time the screen appears.
class OSTAppSettingsTableViewController : public OSTTableViewController<> {
  public:
    static constexpr int kGeneralSection = 0;
    static constexpr int kNotificationsSection = 1;
    static constexpr int kInformationSection = 2;
    // The phone's own settings for the app's look: kept through a sign-out (AppearanceSettings).
    static constexpr int kAppearanceSection = 3;
    static constexpr int kTextSizeSection = 4;

    static constexpr const char* kLocationSettingsMessage = ost_catalogued(
        "If you'd like to change your location settings, you will be taken to the Settings screen for "
        "the app within your device's settings");
    static constexpr const char* kNotificationSettingsMessage = ost_catalogued(
        "If you'd like to change your notification settings, you will be taken to the Settings screen "
        "for the app within your device's settings");
    static constexpr const char* kPreferenceNotChangedTitle = ost_catalogued("Unable to change setting");
    static constexpr const char* kPreferenceNotChangedMessage =
        ost_catalogued("Your notification setting could not be changed. Please try again later.");
    static constexpr const char* kPreferenceManagedByHotelMessage = ost_catalogued(
        "Your hotel manages these notification settings, so they cannot be changed in the app.");
    static constexpr const char* kPreferenceOfflineMessage =
        ost_catalogued("You're not connected to the internet. Your notification setting was not changed.");

    OSTAppSettingsTableViewController();

    void viewWillAppear(bool animated) override;

    int numberOfSections() override { return 5; }
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    std::optional<double> heightForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
    void switchToggled(const EventTarget& target, bool on) override;

    // The row's switch: on when the preference is on and the platform lets the app show alerts.
    void configureSwitch(OSTAppSettingsTableViewControllerNotificationsCell& cell,
                         const std::string& notificationType) const;
    // Sends the change of one preference; on failure the switch in that row flips back.
    void setIsOn(bool isOn, const std::string& notificationType, IndexPath switchRow);

    void showLocationSettingsAlertAndOnCancel(std::function<void()> onCancel);
    void showNotificationSettingsAlertAndOnCancel(std::function<void()> onCancel);
    // "Open Settings": "Cancel" runs the callback, "Open" hands the app's settings page to the system.
    void showAppSettingsAlertWithMessage(std::string message, std::function<void()> onCancel);

  private:
    void chooseAppearance(int row);
    void chooseTextSize(int row);
    void locationSwitchToggled(IndexPath row, bool on);
    void notificationSwitchToggled(IndexPath row, bool on);
    // Puts the kept switch of that row into the given position.
    void setSwitch(IndexPath row, const char* switchId, bool on);
};

}  // namespace ost
