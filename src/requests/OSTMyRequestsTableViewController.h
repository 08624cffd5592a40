#pragma once

#include <optional>
#include <string_view>

#include "model/OSTItemRequest.h"
#include "model/OSTLocalization.h"
#include "platform/ClockTimers.h"
#include "platform/NotificationCenter.h"
#include "ui/OSTServiceCall.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The items the guest ordered during the current stay, with quantity and status: the stored list at
// once, then the service's list when it has been stored (announced by
// OST_ITEM_REQUESTS_PERSISTED_NOTIFICATION, which this screen hears for as long as it exists). While
// it is on screen it asks the service again every 30 seconds, and when the app returns to the
// foreground, so that a status change shows up without the guest doing anything; off screen or in
// the background it sends nothing.
class OSTMyRequestsTableViewController : public OSTTableViewController<OSTItemRequest> {
  public:
    static constexpr double kHeaderHeight = 42;
    static constexpr double kRefreshIntervalSeconds = 30;

    OSTMyRequestsTableViewController();
    ~OSTMyRequestsTableViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    static constexpr std::string_view kLoadFailureText = ost_catalogued("Your requests could not be loaded.");
    static constexpr int kTryAgainRow = 1;

    void loadItemRequestsFromDatabase();
    // The timed and foreground refreshes run unseen; Try Again, asked for by the guest, under the HUD.
    void fetchItemRequests(OSTCallIndicator indicator = OSTCallIndicator::none);
    void tryAgainTapped();
    // The last fetch failed and nothing is stored to show instead.
    bool showsLoadFailure() const;

    int numberOfRowsInSection(int section) override;
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;

  private:
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void startRefreshTimer();
    void stopRefreshTimer();

    std::optional<NotificationCenter::Token> persistedObserver_;
    std::optional<NotificationCenter::Token> activeObserver_;
    std::optional<NotificationCenter::Token> resignObserver_;
    std::optional<ClockTimers::Token> refreshTimer_;
    bool applicationActive_ = true;
    // The app came back while this screen was covered (by the loading screen, say): refresh when it shows.
    bool refreshWhenShown_ = false;
    bool loadFailed_ = false;  // until a fetch succeeds
};

}  // namespace ost
