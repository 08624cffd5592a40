#pragma once

#include <string>
#include <vector>

#include "model/OSTReservation.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// One option of the side menu: its title and the name of the menu operation it runs.
struct OSTMenuOption {
    std::string title{};
    std::string operation{};

    friend bool operator==(const OSTMenuOption&, const OSTMenuOption&) = default;
};

// The side menu under the right-hand side of the top screen: My Stay, Reservations, My Account, App
// Settings and Logout, each shown when the guest's state calls for it. Selecting an option replaces
// the top screen; Logout ends the session on the phone at once and tells the service on the way.
class OSTMenuTableViewController : public OSTTableViewController<OSTMenuOption> {
  public:
    static constexpr double kRowHeight = 44;

    OSTMenuTableViewController();
    ~OSTMenuTableViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Rebuilds the rows whenever reservations and properties have been stored.
    void startListeningForReservationsAndPropertiesPersistedNotification();
    void setupDataSource();

    bool shouldShowMyStayOption() const;
    static bool shouldShowReservationsOptionForReservations(const std::vector<OSTReservation>& reservations);
    bool shouldShowMyAccountOption() const;

    // The row operations, by the names the options carry.
    void myStaySelected();
    void reservationsSelected();
    void myAccountSelected();
    void appSettingsSelected();
    void logoutSelected();

    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
};

}  // namespace ost
