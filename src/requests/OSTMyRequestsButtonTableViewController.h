#pragma once

#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The "My Requests" row at the foot of the request-an-item screen; it pushes the guest's requests.
class OSTMyRequestsButtonTableViewController : public OSTTableViewController<> {
  public:
    static constexpr std::string_view kTableId = "myRequestsButton";
    static constexpr std::string_view kRowText = ost_catalogued("My Requests");

    OSTMyRequestsButtonTableViewController();

    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override { return section == 0 ? 1 : 0; }
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

    // The row sits beside another table screen, so its table goes by a name of its own.
    UiElement body() override;
    void rowSelected(const EventTarget& table, IndexPath path) override;
    TableView* retainedTable(std::string_view tableId) override;
};

}  // namespace ost
