#pragma once

#include <optional>

#include "model/OSTItemRequest.h"
#include "platform/NotificationCenter.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The items the guest ordered during the current stay, with quantity and status: the stored list at
// once, then the service's list when it has been stored (announced by
// OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION, which this screen hears for as long as it exists).
class OSTMyRequestsTableViewController : public OSTTableViewController<OSTItemRequest> {
  public:
    static constexpr double kHeaderHeight = 42;

    OSTMyRequestsTableViewController();
    ~OSTMyRequestsTableViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadItemRequestsFromDatabase();
    void fetchItemRequests();

    int numberOfRowsInSection(int section) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;

  private:
    std::optional<NotificationCenter::Token> persistedObserver_;
};

}  // namespace ost
