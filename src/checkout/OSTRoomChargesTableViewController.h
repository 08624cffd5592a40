#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

#include "ui/OSTTableViewController.h"

namespace ost {

// The guest's folio, fetched each time the screen opens: the charges by day in the service's order,
// then the running total, a note and Done. A folio that cannot be fetched is said to be so, with a
// way to try again; it never reads as a bill of $0.00.
class OSTRoomChargesTableViewController : public OSTTableViewController<nlohmann::json> {
  public:
    static constexpr double kHeaderHeight = 42;

    OSTRoomChargesTableViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSections() override;
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

    void fetchRoomCharges();
    void doneButtonTapped();

    // The total in cents once a folio has arrived; none before that and after a failed fetch.
    std::optional<int64_t> totalCost() const { return totalCost_; }
    bool failedToLoad() const { return failedToLoad_; }
    // Charges the total leaves out because they could not be read.
    int unreadableCharges() const { return unreadableCharges_; }

  private:
    int numberOfDays() const;
    bool isTotalSection(int section) const { return section == numberOfDays(); }
    TableHeaderView dateHeaderCellForSection(int section) const;
    TableHeaderView totalCostHeaderCell() const;
    TableRow lineItemCellForRowAtIndexPath(IndexPath path) const;
    TableRow totalCostCellForRowAtIndexPath(IndexPath path);
    void setFolio(nlohmann::json days);
    void showFailure();

    std::optional<int64_t> totalCost_;
    bool failedToLoad_ = false;
    int unreadableCharges_ = 0;
};

}  // namespace ost
