#include "OSTCheckInRoomSearchViewController.h"

#include <memory>

#include "OSTCheckInRoomResultsViewController.h"
#include "OSTCheckInRoomSearchTableViewController.h"
#include "OSTCheckInUtility.h"
#include "store/OSTRoomDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"

namespace ost {

OSTCheckInRoomSearchViewController::OSTCheckInRoomSearchViewController() {
    setTitle("Search Rooms");
    setBackgroundColor(ost_systemBackgroundColor());
    navigationItem().rightBarButtonItems = {
        ost_barButtonItemWithTitle(kResetButtonId, "Reset", [this] { resetButtonTapped(); })};
}

void OSTCheckInRoomSearchViewController::viewDidLoad() {
    searchTable_ = static_cast<OSTCheckInRoomSearchTableViewController*>(&ost_addChildViewController(
        std::make_unique<OSTCheckInRoomSearchTableViewController>(), kTablePlaceholderId));
}

void OSTCheckInRoomSearchViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

void OSTCheckInRoomSearchViewController::searchButtonTapped() {
    if (searchTable_ == nullptr) {
        return;
    }
    auto criteria = searchTable_->selectedSearchCriteria();
    OSTRoomDatabaseController::shared().fetchRoomsWithAssociatedRoomAttributes(
        criteria, OSTCheckInUtility::currentTesselCode(), [this, &criteria](std::vector<OSTRoom> rooms) {
            if (!rooms.empty()) {
                if (auto* navigation = navigationController()) {
                    navigation->pushViewController(
                        std::make_unique<OSTCheckInRoomResultsViewController>(criteria, std::move(rooms)),
                        true);
                }
                return;
            }
            ost_presentOKAlert(*this, "We're sorry, there are no rooms which fit your selected criteria.",
                               "Please change your selections and try again.");
        });
}

void OSTCheckInRoomSearchViewController::resetButtonTapped() {
    if (searchTable_ != nullptr) {
        searchTable_->resetSelectedSearchCriteria();
    }
}

UiElement OSTCheckInRoomSearchViewController::body() {
    return vstack({
        UiElement(Label{.text = "Choose the features you would like in your room.", .numberOfLines = 0}),
        placeholder(kTablePlaceholderId),
        UiElement(kSearchButtonId,
                  Button{.title = "Search", .style = ButtonStyle::whiteFontAndBlueBackground}),
    });
}

void OSTCheckInRoomSearchViewController::tap(const EventTarget& target) {
    if (target == kSearchButtonId) {
        searchButtonTapped();
    }
}

}  // namespace ost
