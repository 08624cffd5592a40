#pragma once

#include <string>

#include "model/OSTItem.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The hotel's most popular items (at most five), read from the store when the view loads; a row
// opens the item's detail.
class OSTPopularRequestsTableViewController : public OSTTableViewController<OSTItem> {
  public:
    OSTPopularRequestsTableViewController();

    void viewDidLoad() override;
    void fetchPopularRequestsForTesselCode(const std::string& tesselCode);

    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
};

}  // namespace ost
