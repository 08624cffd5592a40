#pragma once

#include <optional>
#include <string>

#include "ui/OSTTableViewController.h"

namespace ost {

class OSTWebService;

// The sign-in of guests who are not Veyra members: first name, last name and a confirmation number.
// Pushed over the sign-in screen; it does not clear the session itself.
class OSTFindReservationTableViewController : public OSTTableViewController<> {
  public:
    OSTFindReservationTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSections() override { return 5; }
    int numberOfRowsInSection(int /*section*/) override { return 1; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    std::optional<double> heightForRowAtIndexPath(IndexPath path) override;

    void tap(const EventTarget& target) override;
    void textChanged(const EventTarget& target, const std::string& text) override;

    void retrieveReservationButtonTapped();
    void retrieveReservationWithWebService(OSTWebService& webService);

  private:
    std::string firstName_;
    std::string lastName_;
    std::string confirmationNumber_;
    std::string focusedField_;
};

}  // namespace ost
