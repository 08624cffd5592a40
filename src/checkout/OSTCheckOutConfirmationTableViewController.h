#pragma once

#include <string>

#include "ui/OSTTableViewController.h"

namespace ost {

// The rows of the check-out confirmation: the preferred time, and the luggage pick-up when the
// guest asked for it and did not cancel it.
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

  private:
    TableRow getCheckoutConfirmationCellForTableView() const;
    TableRow getLuggageAssistanceCellForTableView() const;
};

}  // namespace ost
