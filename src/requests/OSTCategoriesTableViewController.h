#pragma once

#include "model/OSTCategory.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The hotel's categories in display order, read from the store when the view loads; a row pushes the
// category's items.
class OSTCategoriesTableViewController : public OSTTableViewController<OSTCategory> {
  public:
    OSTCategoriesTableViewController();

    void viewDidLoad() override;
    void fetchCategories();

    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
};

}  // namespace ost
