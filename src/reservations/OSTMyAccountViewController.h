#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/OSTVYAccount.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The signed-in member's Veyra account summary, fetched each time the screen loads, with a button to
// the current stay while one is in progress.
class OSTMyAccountViewController : public OSTTableViewController<> {
  public:
    static constexpr const char* kViewCurrentStayCellId = "VIEW_CURRENT_STAY_ID";
    static constexpr const char* kViewCurrentStayButtonId = "viewCurrentStayButton";
    static constexpr double kHeaderHeight = 42;

    OSTMyAccountViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    std::optional<double> heightForRowAtIndexPath(IndexPath path) override;
    void tap(const EventTarget& target) override;

    void configureTableView();
    void fetchAndRenderVYAccount();
    void viewCurrentStayTapped();

    const std::optional<OSTVYAccount>& vyAccount() const { return vyAccount_; }
    // (title, key) of rows 0 to 6; the key names a field of OSTVYAccount.
    const std::vector<std::pair<std::string, std::string>>& myAccountFieldsConfig() const {
        return myAccountFieldsConfig_;
    }

  private:
    std::string valueForKey(const std::string& key) const;

    std::optional<OSTVYAccount> vyAccount_;
    std::vector<std::pair<std::string, std::string>> myAccountFieldsConfig_;
};

}  // namespace ost
