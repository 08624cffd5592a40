#include "OSTAppSettingsTableViewController.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "OSTAboutWebViewController.h"
#include "OSTAppSettingsTableViewControllerLocationNotificationsCell.h"
#include "OSTAppSettingsTableViewControllerNotificationsCell.h"
#include "OSTPrivacyPolicyWebViewController.h"
#include "OSTTermsAndConditionsWebViewController.h"
#include "model/OSTLocalization.h"
#include "model/OSTNumberAdditions.h"
#include "platform/DebugLog.h"
#include "platform/LocationServices.h"
#include "platform/UrlOpener.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTWebService.h"
#include "ui/AlertController.h"
#include "ui/AppearanceSettings.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageLabelAndSeparatorHeaderCell.h"
#include "ui/OSTLabelAndSeparatorHeaderCell.h"
#include "ui/OSTLabelAndSeparatorTableViewCell.h"
#include "ui/OSTSelectableLabelAndSeparatorTableViewCell.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

// setIsOn compares the failure's status with this to choose the message that does not invite
// another try.
constexpr int forbiddenStatusCode = 403;
constexpr double kHeaderHeight = 42;
constexpr double kLocationRowHeight = 54;
constexpr double kNotificationRowHeight = 63;
// Added once for each line break in a description, on top of kNotificationRowHeight, which already
// covers the first line.
constexpr double kNotificationDescriptionLineHeight = 16;
constexpr double kInformationRowHeight = 42;

// Title and description are catalogue keys that go through ost_tr when a row is built or measured.
// The type is the key handed to OSTNotificationManager and to the service. The fields are bare
// pointers, so an entry needs text that lives as long as the program, such as a literal.
struct NotificationRow {
    const char* title;
    const char* description;
    const char* notificationType;
};

// The position here is the row number on screen. Cells, heights and switch handling all index this
// array, so reordering or adding entries keeps them in step. The line breaks in a description also
// set the height of its row.
constexpr std::array<NotificationRow, 3> kNotificationRows{{
    {ost_catalogued("Welcome Messages"),
     ost_catalogued("- Assistance from airport to hotel\n- Hotel Arrival\n- Post Check-in"),
     OSTNotificationManager::welcome},
    {ost_catalogued("Check-in / Check-out"), ost_catalogued("- Room Ready"),
     OSTNotificationManager::checkInCheckOut},
    {ost_catalogued("Service Requests"), ost_catalogued("- Room Service\n- Valet\n- Luggage Assistance"),
     OSTNotificationManager::serviceRequests},
}};

struct InformationRow {
    const char* text;
    // A maker function rather than a finished screen, so a page is built when its row is tapped
    // and each tap gets a fresh one.
    std::unique_ptr<ViewController> (*page)();
};

// The lambdas spell out their return type because make_unique yields a pointer to the derived
// screen; without it they would not convert to the plain function pointer in InformationRow.
const std::array<InformationRow, 3> kInformationRows{{
    {ost_catalogued("About this App"),
     []() -> std::unique_ptr<ViewController> { return std::make_unique<OSTAboutWebViewController>(); }},
    {ost_catalogued("Terms & Conditions"),
     []() -> std::unique_ptr<ViewController> {
         return std::make_unique<OSTTermsAndConditionsWebViewController>();
     }},
    {ost_catalogued("Privacy Policy"),
     []() -> std::unique_ptr<ViewController> {
         return std::make_unique<OSTPrivacyPolicyWebViewController>();
     }},
}};

constexpr std::array<std::pair<const char*, AppearanceChoice>, 3> kAppearanceRows{{
    // Translators: App Settings' appearance and text size that follow the phone's own settings.
    {ost_catalogued("System"), AppearanceChoice::system},
    // Translators: the light colour scheme.
    {ost_catalogued("Light"), AppearanceChoice::light},
    // Translators: the dark colour scheme.
    {ost_catalogued("Dark"), AppearanceChoice::dark},
}};

// The text size rows: the system's first, then each size offered.
constexpr int kTextSizeRows = 1 + static_cast<int>(AppearanceSettings::kTextScales.size());

std::optional<double> textScaleOfRow(int row) {
    if (row <= 0 || row >= kTextSizeRows) {
        return std::nullopt;
    }
    return AppearanceSettings::kTextScales.at(static_cast<std::size_t>(row - 1));
}

std::string textSizeTitle(int row) {
    std::optional<double> scale = textScaleOfRow(row);
    if (!scale) {
        return ost_tr("System");
    }
    // Translators: a text size in App Settings, e.g. "150 %"; {percent} is the number.
    return ost_tr("{percent} %", fmt::arg("percent", ost_displayCount(std::lround(*scale * 100))));
}

LocationServices& locationServices() {
    return LocationServices::shared();
}

}  // namespace

OSTAppSettingsTableViewController::OSTAppSettingsTableViewController()
    : OSTTableViewController(TableStyle::grouped,
                             {std::string(OSTLabelAndSeparatorHeaderCell::kName),
                              std::string(OSTImageLabelAndSeparatorHeaderCell::kName)},
                             {std::string(OSTAppSettingsTableViewControllerLocationNotificationsCell::kName),
                              std::string(OSTAppSettingsTableViewControllerNotificationsCell::kName),
                              std::string(OSTLabelAndSeparatorTableViewCell::kName),
                              std::string(OSTSelectableLabelAndSeparatorTableViewCell::kName)}) {
    setTitle(ost_tr("App Settings"));
    setOst_displaysMenuButton(true);
}

// Reloading goes back through cellForRowAtIndexPath, where both kinds of switch get their
// position, so a permission changed outside the app shows on return to this screen.
void OSTAppSettingsTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
    tableView().reloadData();
}

int OSTAppSettingsTableViewController::numberOfRowsInSection(int section) {
    switch (section) {
        case kGeneralSection:
            return 1;
        case kNotificationsSection:
            return static_cast<int>(kNotificationRows.size());
        case kInformationSection:
            return static_cast<int>(kInformationRows.size());
        case kAppearanceSection:
            return static_cast<int>(kAppearanceRows.size());
        case kTextSizeSection:
            return kTextSizeRows;
        default:
            return 0;
    }
}

TableRow OSTAppSettingsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    auto index = static_cast<std::size_t>(path.row);
    if (path.section == kGeneralSection) {
        OSTAppSettingsTableViewControllerLocationNotificationsCell location;
        location.on =
            locationServices().authorizationStatus() == LocationAuthorizationStatus::authorizedAlways;
        return location.cell();
    }
    if (path.section == kNotificationsSection) {
        const NotificationRow& row = kNotificationRows.at(index);
        OSTAppSettingsTableViewControllerNotificationsCell cell{ost_tr(row.title), ost_tr(row.description)};
        configureSwitch(cell, row.notificationType);
        return cell.cell();
    }
    if (path.section == kAppearanceSection) {
        const auto& [title, choice] = kAppearanceRows.at(index);
        return OSTSelectableLabelAndSeparatorTableViewCell{
            ost_tr(title), AppearanceSettings::shared().appearanceChoice() == choice};
    }
    if (path.section == kTextSizeSection) {
        return OSTSelectableLabelAndSeparatorTableViewCell{
            textSizeTitle(path.row),
            AppearanceSettings::shared().textScaleChoice() == textScaleOfRow(path.row)};
    }
    OSTLabelAndSeparatorTableViewCell cell;
    cell.configureWithText(ost_tr(kInformationRows.at(index).text), true);
    return cell;
}

std::optional<TableHeaderView> OSTAppSettingsTableViewController::viewForHeaderInSection(int section) {
    if (section == kGeneralSection || section == kNotificationsSection) {
        OSTImageLabelAndSeparatorHeaderCell header;
        if (section == kGeneralSection) {
            header.configureWithText(ost_tr("General"), "GeneralIcon");
        } else {
            header.configureWithText(ost_tr("Notifications"), "NotificationsIcon");
        }
        return header;
    }
    OSTLabelAndSeparatorHeaderCell header;
    switch (section) {
        case kAppearanceSection:
            header.configureWithText(ost_tr("Appearance"));
            break;
        case kTextSizeSection:
            header.configureWithText(ost_tr("Text Size"));
            break;
        default:
            header.configureWithText(ost_tr("Additional Information"));
            break;
    }
    return header;
}

double OSTAppSettingsTableViewController::heightForHeaderInSection(int /*section*/) {
    return kHeaderHeight;
}

// Heights are fixed except for notification rows, which grow with their description. In the
// English text, "- Room Ready" has no line break and gives 63, while the welcome text has two and
// gives 63 + 2 * 16 = 95.
std::optional<double> OSTAppSettingsTableViewController::heightForRowAtIndexPath(IndexPath path) {
    switch (path.section) {
        case kGeneralSection:
            return kLocationRowHeight;
        case kNotificationsSection: {
            // Measured on the translated text, the same text the cell shows, since a translation
            // may break its lines differently from the key.
            std::string description =
                ost_tr(kNotificationRows.at(static_cast<std::size_t>(path.row)).description);
            auto extraLines = std::count(description.begin(), description.end(), '\n');
            return kNotificationRowHeight +
                   kNotificationDescriptionLineHeight * static_cast<double>(extraLines);
        }
        default:
            return kInformationRowHeight;
    }
}

void OSTAppSettingsTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    if (path.section == kAppearanceSection) {
        chooseAppearance(path.row);
        return;
    }
    if (path.section == kTextSizeSection) {
        chooseTextSize(path.row);
        return;
    }
    if (path.section != kInformationSection || navigationController() == nullptr) {
        return;
    }
    navigationController()->pushViewController(kInformationRows.at(static_cast<std::size_t>(path.row)).page(),
                                               true);
}

void OSTAppSettingsTableViewController::chooseAppearance(int row) {
    if (row < 0 || row >= static_cast<int>(kAppearanceRows.size())) {
        return;
    }
    AppearanceSettings::shared().setAppearanceChoice(
        kAppearanceRows.at(static_cast<std::size_t>(row)).second);
    tableView().reloadData();
}

void OSTAppSettingsTableViewController::chooseTextSize(int row) {
    if (row < 0 || row >= kTextSizeRows) {
        return;
    }
    AppearanceSettings::shared().setTextScaleChoice(textScaleOfRow(row));
    tableView().reloadData();
}

// Both handlers need the row to find the switch again when a flip has to be undone, so an event
// without one is dropped, as is one from an unknown switch id.
void OSTAppSettingsTableViewController::switchToggled(const EventTarget& target, bool on) {
    if (!target.row) {
        return;
    }
    if (target == OSTAppSettingsTableViewControllerLocationNotificationsCell::kSwitchId) {
        locationSwitchToggled(*target.row, on);
    } else if (target == OSTAppSettingsTableViewControllerNotificationsCell::kSwitchId) {
        notificationSwitchToggled(*target.row, on);
    }
}

void OSTAppSettingsTableViewController::configureSwitch(
    OSTAppSettingsTableViewControllerNotificationsCell& cell, const std::string& notificationType) const {
    const OSTNotificationManager& notifications = OSTNotificationManager::shared();
    // Both conditions have to hold: a preference that is on still shows as off while the platform
    // blocks the app's alerts.
    cell.on = notifications.isNotificationsEnabledFor(notificationType) &&
              notifications.isNotificationsEnabledSystemWide();
}

// The switch only shows the permission; the guest changes it in the platform's settings.
void OSTAppSettingsTableViewController::locationSwitchToggled(IndexPath row, bool on) {
    // The callback runs after this method has returned, perhaps when the screen is gone, hence the
    // weak reference. The flag is the position just chosen: a flip from off to on arrives as true,
    // and "Cancel" writes false.
    showLocationSettingsAlertAndOnCancel([screen = weakRef(this), row, on] {
        if (auto* settings = screen.get()) {
            settings->setSwitch(row, OSTAppSettingsTableViewControllerLocationNotificationsCell::kSwitchId,
                                !on);
        }
    });
}

void OSTAppSettingsTableViewController::notificationSwitchToggled(IndexPath row, bool on) {
    // Checked before the row indexes kNotificationRows below, and before any alert or request.
    if (row.section != kNotificationsSection || row.row < 0 ||
        row.row >= static_cast<int>(kNotificationRows.size())) {
        return;
    }
    // While the platform blocks alerts, no preference is sent; the guest is pointed to the
    // platform's settings instead, and "Cancel" undoes the flip.
    if (!OSTNotificationManager::shared().isNotificationsEnabledSystemWide()) {
        showNotificationSettingsAlertAndOnCancel([screen = weakRef(this), row, on] {
            if (auto* settings = screen.get()) {
                settings->setSwitch(row, OSTAppSettingsTableViewControllerNotificationsCell::kSwitchId, !on);
            }
        });
        return;
    }
    setIsOn(on, kNotificationRows.at(static_cast<std::size_t>(row.row)).notificationType, row);
}

// Expects the switch to show the new position already, so success has nothing left to do on
// screen. Failure needs the row and the value sent to turn that same switch back.
void OSTAppSettingsTableViewController::setIsOn(bool isOn, const std::string& notificationType,
                                                IndexPath switchRow) {
    OSTServiceCall call(*this);
    OSTWebService::shared().updateNotificationPreferenceFor(
        notificationType, isOn, call.onSuccess([](OSTAppSettingsTableViewController&) {}),
        call.onFailure([call, switchRow, isOn, notificationType](OSTAppSettingsTableViewController& settings,
                                                                 const OSTServiceError& error, bool offline,
                                                                 int statusCode) {
            call.log(fmt::format(
                "Error: could not change the notification preference {} (offline {}, status {}): {}",
                notificationType, offline, statusCode, error));
            // The switch goes back to what the service still holds.
            settings.setSwitch(switchRow, OSTAppSettingsTableViewControllerNotificationsCell::kSwitchId,
                               !isOn);
            // Trying again helps after an outage, never when the hotel holds the settings.
            const char* message = statusCode == forbiddenStatusCode ? kPreferenceManagedByHotelMessage
                                  : offline                         ? kPreferenceOfflineMessage
                                                                    : kPreferenceNotChangedMessage;
            // The 403 test comes before the offline test, so a refusal by the hotel is named even
            // if the offline flag is set. Whatever is neither gets the message to try again later.
            ost_presentOKAlert(settings, ost_tr(kPreferenceNotChangedTitle), ost_tr(message));
        }));
}

void OSTAppSettingsTableViewController::showLocationSettingsAlertAndOnCancel(std::function<void()> onCancel) {
    showAppSettingsAlertWithMessage(ost_tr(kLocationSettingsMessage), std::move(onCancel));
}

void OSTAppSettingsTableViewController::showNotificationSettingsAlertAndOnCancel(
    std::function<void()> onCancel) {
    showAppSettingsAlertWithMessage(ost_tr(kNotificationSettingsMessage), std::move(onCancel));
}

void OSTAppSettingsTableViewController::showAppSettingsAlertWithMessage(std::string message,
                                                                        std::function<void()> onCancel) {
    auto alert = AlertController::alertControllerWithTitle(ost_tr("Open Settings"), std::move(message),
                                                           AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle(ost_tr("Cancel"), AlertActionStyle::cancel, "alert.cancel",
                                                  std::move(onCancel)));
    alert->addAction(
        AlertAction::actionWithTitle(ost_tr("Open"), AlertActionStyle::defaultStyle, "alert.open", [] {
            UrlOpener& opener = UrlOpener::shared();
            if (!opener.openURL(kAppSettingsAddress)) {
                OST_LOG("Error: this device has no settings page for the app ({})", kAppSettingsAddress);
            }
        }));
    present(std::move(alert), true);
}

// Changes the kept row in place, without a reload, so the other rows stay as they are. When the
// table keeps no such row, or the row is not a custom cell, nothing happens.
void OSTAppSettingsTableViewController::setSwitch(IndexPath row, const char* switchId, bool on) {
    TableRow* kept = tableView().rowAt(row);
    auto* cell = kept != nullptr ? std::get_if<CustomTableViewCell>(&kept->cell) : nullptr;
    if (cell == nullptr) {
        return;
    }
    // The switch sits inside a stack, so each top-level element is searched for the id. The first
    // match ends the search, even if it turns out not to be a Switch.
    for (UiElement& element : cell->content) {
        if (UiElement* found = findElement(element, switchId)) {
            if (auto* control = found->as<Switch>()) {
                control->on = on;
            }
            return;
        }
    }
}

}  // namespace ost
