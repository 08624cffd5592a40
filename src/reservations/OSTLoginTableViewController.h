#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/OSTLocalization.h"
#include "service/OSTServiceError.h"
#include "ui/OSTTableViewController.h"

namespace ost {

class OSTWebService;

// The sign-in screen: Veyra number or user name and password, with links to the programme's join
// page and to the find-reservation screen. It only checks the fields and opens the session; the app
// flow picks the next screen once the reservations are stored. Loading it clears the stored session.
class OSTLoginTableViewController : public OSTTableViewController<> {
  public:
    static constexpr int kJoinRow = 3;
    static constexpr int kFindReservationRow = 5;

    OSTLoginTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSections() override { return 5; }
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    std::optional<double> heightForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

    void tap(const EventTarget& target) override;
    void textChanged(const EventTarget& target, const std::string& text) override;

    void showHideButtonTapped();
    void signInButtonTapped();
    void validateUsernameAndPassword();
    void signInWithWebService(OSTWebService& webService);
    void navigateToFindReservationScreen();
    void openCreateAccountWebsite();

    // After a sign-in whose reservations could not be fetched or kept: a fresh sign-in screen (which
    // clears the session, so nothing is left half signed in) with an alert saying why the guest is
    // back, about the phone's storage when that is what failed.
    static void showAfterFailedReservationsFetch(const OSTServiceError& error);
    // The screen shown when the service refused the session: once it appears it tells the guest so.
    static std::unique_ptr<OSTLoginTableViewController> afterSessionEnded();
    static constexpr const char* sessionEndedTitle = ost_catalogued("Session Ended");
    static constexpr const char* sessionEndedMessage =
        ost_catalogued("Your session has ended. Please sign in again.");
    void viewDidAppear(bool animated) override;
    static constexpr const char* reservationsNotLoadedTitle = ost_catalogued("Unable to Load Reservations");
    static constexpr const char* reservationsNotLoadedMessage =
        ost_catalogued("Your reservations could not be loaded. Please sign in again.");

  private:
    void setFocusedField(std::string id);

    std::string username_;
    std::string password_;
    bool passwordSecure_ = true;
    std::string focusedField_;
    bool announcesEndedSession_ = false;  // until the alert has been shown once
};

}  // namespace ost
