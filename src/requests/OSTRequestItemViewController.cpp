/*
 * Runs the request screen: item search, a switch between popular items and categories, and the My
 * Requests button. Loading uses the stored catalogue or fetches a new one, and either way
 * segmentControllerSelectedIndexChanged then puts the chosen list in place. Each list is made on
 * first use and afterwards is either a child of this screen or waits in its kept pointer, while
 * the raw pointers refer to it in both places. body() chooses between search results, a dimmed
 * overlay and the catalogue from the search state.
 */
#include "OSTRequestItemViewController.h"

#include <fmt/format.h>

#include "OSTCategoriesTableViewController.h"
#include "OSTMyRequestsButtonTableViewController.h"
#include "OSTPopularRequestsTableViewController.h"
#include "OSTResultsItemsTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "service/OSTWebService.h"
#include "store/OSTCategoryDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

constexpr double kDimmedOverlayOpacity = 0.4;

}  // namespace

OSTRequestItemViewController::OSTRequestItemViewController() {
    setTitle(ost_tr("Request an Item"));
    setOst_displaysMenuButton(true);
}

OSTRequestItemViewController::~OSTRequestItemViewController() = default;

void OSTRequestItemViewController::viewDidLoad() {
    setBackgroundColor(ost_systemBackgroundColor());
    searchActive_ = false;
    selectedSegment_ = 0;
    ost_hideBackBarButtonText();
    populateDatabaseWithCategoryAndItemData();
    // The results screen stays a child while the search is closed, so it keeps its table.
    resultsViewController_ = static_cast<OSTResultsItemsTableViewController*>(&ost_addChildViewController(
        std::make_unique<OSTResultsItemsTableViewController>(), std::string(kSearchResultsPlaceholderId)));
    // body() shows a child where it puts a placeholder with the same id. This one has no
    // placeholder while the search is open, though it stays a child.
    ost_addChildViewController(std::make_unique<OSTMyRequestsButtonTableViewController>(),
                               std::string(kMyRequestViewId));
}

void OSTRequestItemViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

// Empty when there is no reservation or it has no code; the store and service calls are then made
// with the empty code.
std::string OSTRequestItemViewController::currentTesselCode() const {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    return reservation ? reservation->tesselCode.value_or("") : "";
}

bool OSTRequestItemViewController::shouldMakeNetworkCallForCategorizedItems() const {
    return OSTCatalogueFetchTimes::shouldMakeNetworkCallForCategorizedItemsWithTesselCode(
        currentTesselCode(), AppContext::current().clock().now());
}

// When a fetch is due, no list is placed until the service has answered, so the first list is
// made, and reads the store, after the reply.
void OSTRequestItemViewController::populateDatabaseWithCategoryAndItemData() {
    if (!shouldMakeNetworkCallForCategorizedItems()) {
        segmentControllerSelectedIndexChanged();
        return;
    }
    fetchCatalogue();
}

// Try Again calls this directly, without asking whether a fetch is due.
void OSTRequestItemViewController::fetchCatalogue() {
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchCategorizedItemsWithTesselCode(
        currentTesselCode(), call.onSuccess([](OSTRequestItemViewController& screen) {
            screen.catalogueNotLoaded_ = false;
            // Lists that already exist are read again before the selected one is placed. On a
            // first load there are none, and the new list reads the store in its own viewDidLoad.
            screen.reloadSegmentScreens();
            screen.segmentControllerSelectedIndexChanged();
        }),
        call.onFailure([call](OSTRequestItemViewController& screen, const OSTServiceError& error, bool) {
            call.log(fmt::format("Error: Could not fetch categories and items. Details: {}",
                                 error.localizedDescription));
            // Whatever the store still holds is shown at once; with nothing stored for this hotel the
            // guest gets a way to try again instead of a blank screen.
            screen.catalogueNotLoaded_ = !screen.storeHoldsCatalogue();
            // The list is attached even when Try Again is shown in its place, so it may have read
            // an empty store. That is why a later success must reload it.
            screen.segmentControllerSelectedIndexChanged();
        }));
}

// Segment screens made while an earlier fetch had failed read the store again after a retry.
void OSTRequestItemViewController::reloadSegmentScreens() {
    // A popular list whose view has not loaded is skipped, because its viewDidLoad will read the
    // store anyway.
    if (popularRequestsViewController_ != nullptr && popularRequestsViewController_->isViewLoaded()) {
        popularRequestsViewController_->fetchPopularRequestsForTesselCode(currentTesselCode());
    }
    if (categoriesViewController_ != nullptr && categoriesViewController_->isViewLoaded()) {
        categoriesViewController_->fetchCategories();
    }
}

// The result is returned right after the call, so this relies on the store calling back before it
// returns. If the callback does not run, the answer is false.
bool OSTRequestItemViewController::storeHoldsCatalogue() const {
    bool holds = false;
    OSTCategoryDatabaseController::shared().fetchCategoriesWithTesselCode(
        currentTesselCode(), [&holds](std::vector<OSTCategory> categories) { holds = !categories.empty(); },
        nullptr);
    return holds;
}

void OSTRequestItemViewController::segmentControllerSelectedIndexChanged() {
    catalogueShown_ = true;
    if (selectedSegment_ != 0) {
        if (categoriesViewController_ == nullptr) {
            auto categories = std::make_unique<OSTCategoriesTableViewController>();
            categoriesViewController_ = categories.get();
            keptCategories_ = std::move(categories);
        }
        // Choosing the segment already shown changes nothing: its kept pointer is empty while the
        // list is a child.
        if (selectedChildViewController_ != categoriesViewController_) {
            replaceChildViewControllerWith(std::move(keptCategories_));
        }
        return;
    }
    if (popularRequestsViewController_ == nullptr) {
        auto popular = std::make_unique<OSTPopularRequestsTableViewController>();
        popularRequestsViewController_ = popular.get();
        keptPopular_ = std::move(popular);
    }
    // Going from Categories back to Popular moves keptPopular_ into the screen and the categories
    // list into keptCategories_, so both lists keep their state.
    if (selectedChildViewController_ != popularRequestsViewController_) {
        replaceChildViewControllerWith(std::move(keptPopular_));
    }
}

// Takes ownership of the new list; a null one leaves the current list in place.
void OSTRequestItemViewController::replaceChildViewControllerWith(std::unique_ptr<ViewController> screen) {
    if (!screen) {
        return;
    }
    if (selectedChildViewController_ != nullptr) {
        // Removal hands the ownership back, and the kept pointer must take it, or the raw pointer
        // to that list would dangle. The old list leaves first because both use the same
        // placeholder.
        auto removed = removeChildViewController(*selectedChildViewController_);
        if (selectedChildViewController_ == popularRequestsViewController_) {
            keptPopular_ = std::move(removed);
        } else {
            keptCategories_ = std::move(removed);
        }
    }
    selectedChildViewController_ =
        &ost_addChildViewController(std::move(screen), std::string(kChildPlaceholderId));
}

UiElement OSTRequestItemViewController::body() {
    std::vector<UiElement> children;
    children.emplace_back(
        std::string(kSearchBarId),
        SearchBar{.text = searchText_, .placeholder = ost_tr("Search"), .active = searchActive_});
    // Three states: open with text shows the results, open without text shows the overlay, and
    // closed shows the segments, the catalogue and My Requests.
    if (searchActive_ && !searchText_.empty()) {
        children.push_back(placeholder(std::string(kSearchResultsPlaceholderId)));
    } else if (searchActive_) {
        children.emplace_back(std::string(kDimmedOverlayId),
                              Panel{ost_blackColor(), kDimmedOverlayOpacity, {}});
    } else {
        children.emplace_back(std::string(kSegmentControlId),
                              SegmentedControl{{ost_tr("Popular"), ost_tr("Categories")}, selectedSegment_});
        children.push_back(catalogueContent());
        children.push_back(placeholder(std::string(kMyRequestViewId)));
    }
    return vstack(std::move(children));
}

UiElement OSTRequestItemViewController::catalogueContent() {
    // The list's placeholder is left out here, which hides the attached list until a fetch
    // succeeds.
    if (catalogueNotLoaded_) {
        return vstack({
            UiElement(Label{.text = ost_tr(kCatalogueNotLoadedText),
                            .alignment = TextAlignment::centre,
                            .numberOfLines = 0}),
            UiElement(std::string(kTryAgainButtonId),
                      Button{.title = ost_tr("Try Again"), .style = ButtonStyle::blueFontAndWhiteBackground}),
        });
    }
    return placeholder(std::string(kChildPlaceholderId));
}

void OSTRequestItemViewController::tap(const EventTarget& target) {
    // A tap on the bar while the search is open is ignored, so the search is not started twice.
    if (target.id == kSearchBarId && !searchActive_) {
        willPresentSearchController();
    } else if (target.id == kTryAgainButtonId && catalogueNotLoaded_) {
        fetchCatalogue();
    }
}

void OSTRequestItemViewController::segmentChanged(const EventTarget& target, int index) {
    if (target.id != kSegmentControlId || index < 0 || index > 1) {
        return;
    }
    // Stored first, because the next call picks the list from it: 0 is Popular, 1 is Categories.
    selectedSegment_ = index;
    segmentControllerSelectedIndexChanged();
}

void OSTRequestItemViewController::searchTextChanged(const EventTarget& target, const std::string& text) {
    if (target.id != kSearchBarId) {
        return;
    }
    // Text may arrive without a tap before it, so the search is opened here first. That passes the
    // old text to the results, and the new text follows below.
    if (!searchActive_) {
        willPresentSearchController();
    }
    searchText_ = text;
    // resultsViewController_ is set in viewDidLoad and used without a check, so the view must have
    // loaded before any search event.
    resultsViewController_->updateSearchResultsForSearchText(searchText_);
}

void OSTRequestItemViewController::searchCancelled(const EventTarget& target) {
    if (target.id == kSearchBarId && searchActive_) {
        willDismissSearchController();
    }
}

void OSTRequestItemViewController::willPresentSearchController() {
    searchActive_ = true;
    // Outside a navigation controller the search still works; only hiding the bar is skipped.
    if (auto* navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, true);
    }
    resultsViewController_->updateSearchResultsForSearchText(searchText_);
}

void OSTRequestItemViewController::willDismissSearchController() {
    searchActive_ = false;
    // Makes the next search open on the overlay. The results screen hears of the empty text only
    // then, from willPresentSearchController.
    searchText_.clear();
    if (auto* navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
    }
}

}  // namespace ost
