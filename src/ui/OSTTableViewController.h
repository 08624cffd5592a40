#pragma once

#include <variant>
#include <vector>

#include "TableViewController.h"

namespace ost {

// The base of the app's table screens: a TableViewController that may keep its rows' data as one
// list of items (the menu's rows, a list of requests); setting the list reloads the table. With the
// default item type the list is simply unused.
template <class Item = std::monostate>
class OSTTableViewController : public TableViewController {
  public:
    // initWithStyle:andHeaderFooterViews:andCells:[andBackgroundColor:]
    using TableViewController::TableViewController;

    const std::vector<Item>& dataSourceItems() const { return items_; }
    void setDataSourceItems(std::vector<Item> items) {
        items_ = std::move(items);
        if (isViewLoaded()) {  // before that, the table loads when first shown
            tableView().reloadData();
        }
    }

    // One section with a row per item, unless a subclass says otherwise.
    int numberOfRowsInSection(int section) override {
        return section == 0 ? static_cast<int>(items_.size()) : 0;
    }

  private:
    std::vector<Item> items_;
};

}  // namespace ost
