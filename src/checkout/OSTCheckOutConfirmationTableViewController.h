#pragma once

#include <string>

#include "ui/OSTTableViewController.h"

namespace ost {

// The rows of the check-out confirmation: the preferred time, the luggage pick-up when the guest
// asked for it and did not cancel it, and the taxi when the hotel took the request.
class OSTCheckOutConfirmationTableViewController : public OSTTableViewController<> {
  public:
    OSTCheckOutConfirmationTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;

    int determineNumberOfRows() const;
    bool shouldDisplayLuggageAssistanceCell() const;
    std::string getLuggageAssistanceDetailText() const;
    bool shouldDisplayTaxiCell() const;
    std::string getTaxiDetailText() const;

  private:
    TableRow getCheckoutConfirmationCellForTableView() const;
    TableRow getLuggageAssistanceCellForTableView() const;
    TableRow getTaxiCellForTableView() const;
};

}  // namespace ost
