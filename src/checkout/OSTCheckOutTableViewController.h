#pragma once

#include "ui/OSTTableViewController.h"

namespace ost {

// The start of a check-out: the luggage and transportation options, then the way to the time
// choice, or Cancel. Creating it starts the check-out with empty options.
class OSTCheckOutTableViewController : public OSTTableViewController<> {
  public:
    enum Row : int {
        kLuggageAssistanceRow = 0,
        kTransportationOptionsRow,
        kSelectTimeRow,
        kCancelRow,
        kNumberOfRows
    };

    OSTCheckOutTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

    void selectCheckoutTimeTapped();
    void cancelTapped();

  private:
    TableRow getLuggageAssistanceCellForTableView();
    TableRow getTransportationOptionsCellForTableView();
    TableRow getSelectTimeCellForTableView();
    TableRow getCancelCellForTableView();
};

}  // namespace ost
