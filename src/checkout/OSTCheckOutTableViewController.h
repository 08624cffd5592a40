#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The start of a check-out: the luggage and transportation options, then the way to the time
// choice, or Cancel. Creating it starts the check-out with empty options.
// For a stay whose check-out is already booked (the service takes one per stay) it says when, and
// offers only what may still follow: luggage help and a taxi (unless one is booked), then the
// confirmation, with no time to choose.
class OSTCheckOutTableViewController : public OSTTableViewController<> {
  public:
    // The rows, valued as their places on the screen of a check-out not yet booked.
    enum Row : int {
        kLuggageAssistanceRow = 0,
        kTransportationOptionsRow,
        kSelectTimeRow,
        kCancelRow,
        kContinueRow,  // in place of the time choice when the check-out is booked
    };

    OSTCheckOutTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

    void selectCheckoutTimeTapped();
    void continueTapped();
    void cancelTapped();

    const std::vector<Row>& rows() const { return rows_; }
    std::string headerText() const;

  private:
    TableRow getLuggageAssistanceCellForTableView();
    TableRow getTransportationOptionsCellForTableView();
    TableRow getSelectTimeCellForTableView();
    TableRow getContinueCellForTableView();
    TableRow getCancelCellForTableView();
    IndexPath pathOf(Row row) const;

    std::optional<Date> bookedCheckOutTime_;
    std::optional<Date> bookedTaxiPickupTime_;
    std::vector<Row> rows_;
};

}  // namespace ost
