#pragma once

#include <string>

#include "model/OSTItem.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The items whose names contain every word of the search text, queried from the store on every
// change of the text; "No Results" when none match. A row opens the item's detail.
class OSTResultsItemsTableViewController : public OSTTableViewController<OSTItem> {
  public:
    OSTResultsItemsTableViewController();

    void viewDidLoad() override;
    // Called when the search starts and on every change of its text.
    void updateSearchResultsForSearchText(const std::string& searchText);
    void fetchItemsForTesselCode(const std::string& tesselCode, const std::string& searchText);

    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
};

}  // namespace ost
