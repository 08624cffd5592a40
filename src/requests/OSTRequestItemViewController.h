#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/ViewController.h"

namespace ost {

class OSTCategoriesTableViewController;
class OSTPopularRequestsTableViewController;
class OSTResultsItemsTableViewController;

// "Request an Item": the hotel's catalogue as popular items or categories (two segments), a search
// bar whose results cover the screen while the guest types, and the "My Requests" row at the foot.
// The catalogue is fetched from the service at most once a day per hotel; the segments read the store.
class OSTRequestItemViewController : public ViewController {
  public:
    static constexpr std::string_view kSegmentControlId = "segmentControl";
    static constexpr std::string_view kSearchBarId = "searchBar";
    static constexpr std::string_view kChildPlaceholderId = "childViewControllerPlaceholder";
    static constexpr std::string_view kSearchResultsPlaceholderId = "searchResultsPlaceholder";
    static constexpr std::string_view kMyRequestViewId = "myRequestView";
    static constexpr std::string_view kDimmedOverlayId = "dimmedOverlayView";
    static constexpr std::string_view kTryAgainButtonId = "tryAgainButton";
    static constexpr std::string_view kCatalogueNotLoadedText =
        ost_catalogued("The catalogue could not be loaded.");

    OSTRequestItemViewController();
    ~OSTRequestItemViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;

    void tap(const EventTarget& target) override;
    void segmentChanged(const EventTarget& target, int index) override;
    void searchTextChanged(const EventTarget& target, const std::string& text) override;
    void searchCancelled(const EventTarget& target) override;

    bool shouldMakeNetworkCallForCategorizedItems() const;
    void populateDatabaseWithCategoryAndItemData();
    void segmentControllerSelectedIndexChanged();
    void replaceChildViewControllerWith(std::unique_ptr<ViewController> screen);

    int selectedSegmentIndex() const { return selectedSegment_; }
    bool isSearching() const { return searchActive_; }
    bool isDimmedOverlayShown() const { return searchActive_ && searchText_.empty(); }

  private:
    void fetchCatalogue();
    void willPresentSearchController();
    void willDismissSearchController();
    std::string currentTesselCode() const;
    bool storeHoldsCatalogue() const;
    void reloadSegmentScreens();
    UiElement catalogueContent();

    int selectedSegment_ = 0;
    bool catalogueShown_ = false;
    bool catalogueNotLoaded_ = false;
    bool searchActive_ = false;
    std::string searchText_;
    // The segment screens are made on first use and kept while the other one is shown.
    ViewController* selectedChildViewController_ = nullptr;
    OSTPopularRequestsTableViewController* popularRequestsViewController_ = nullptr;
    OSTCategoriesTableViewController* categoriesViewController_ = nullptr;
    std::unique_ptr<ViewController> keptPopular_;
    std::unique_ptr<ViewController> keptCategories_;
    OSTResultsItemsTableViewController* resultsViewController_ = nullptr;
};

}  // namespace ost
