#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// One category's items in three sections: to keep (complimentary), to borrow or buy, and the rest.
// The items are read from the store each time the screen appears; a row opens the item's detail.
class OSTCategoryItemsTableViewController : public OSTTableViewController<> {
  public:
    static constexpr double kSectionHeaderHeight = 42;

    explicit OSTCategoryItemsTableViewController(OSTCategory category);

    const OSTCategory& category() const { return category_; }
    const std::vector<std::vector<OSTItem>>& sections() const { return sections_; }

    void viewWillAppear(bool animated) override;
    void fetchItemsForCategory(const OSTCategory& category);

    int numberOfSections() override { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

  private:
    bool sectionHasTitledHeader(int section) const;

    OSTCategory category_;
    std::map<int, std::string> sectionTitleLookup_;
    std::vector<std::vector<OSTItem>> sections_ = std::vector<std::vector<OSTItem>>(3);
};

}  // namespace ost
