#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/OSTUberEstimate.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The ride products near the guest with pick-up time and price; choosing one hands the ride to the
// hotel over to the ride application.
class OSTUberTableViewController : public OSTTableViewController<OSTUberEstimate> {
  public:
    static constexpr double kSeparatorHeaderHeight = 1;

    OSTUberTableViewController(std::optional<std::string> currentLatitude,
                               std::optional<std::string> currentLongitude,
                               std::vector<OSTUberEstimate> uberEstimates);

    const std::vector<OSTUberEstimate>& uberEstimates() const { return uberEstimates_; }

    void viewDidLoad() override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

  private:
    std::optional<std::string> currentLatitude_;
    std::optional<std::string> currentLongitude_;
    std::vector<OSTUberEstimate> uberEstimates_;
};

}  // namespace ost
