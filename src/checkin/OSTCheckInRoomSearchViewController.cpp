/*
 * Lets the guest pick room features in an embedded table and runs the search on them. The table
 * owns the selection; this screen keeps a pointer to it, reads the criteria when Search is tapped
 * and asks it to clear them on Reset. The room database is queried with those criteria and the
 * current tessel code. A match pushes the results screen, and an empty result brings up an alert,
 * leaving the selection as it was.
 */
#include "OSTCheckInRoomSearchViewController.h"

#include <memory>

#include "OSTCheckInRoomResultsViewController.h"
#include "OSTCheckInRoomSearchTableViewController.h"
#include "OSTCheckInUtility.h"
#include "model/OSTLocalization.h"
#include "store/OSTRoomDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"

namespace ost {

OSTCheckInRoomSearchViewController::OSTCheckInRoomSearchViewController() {
    setTitle(ost_tr("Search Rooms"));
    setBackgroundColor(ost_systemBackgroundColor());
    navigationItem().rightBarButtonItems = {
        ost_barButtonItemWithTitle(kResetButtonId, ost_tr("Reset"), [this] { resetButtonTapped(); })};
}

void OSTCheckInRoomSearchViewController::viewDidLoad() {
    // The cast relies on the returned reference being the very table created in this call. The
    // pointer does not own the table, which is handed over to the child view controller call.
    searchTable_ = static_cast<OSTCheckInRoomSearchTableViewController*>(&ost_addChildViewController(
        std::make_unique<OSTCheckInRoomSearchTableViewController>(), kTablePlaceholderId));
}

void OSTCheckInRoomSearchViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

void OSTCheckInRoomSearchViewController::searchButtonTapped() {
    // Without a table there are no criteria to read, so the tap is dropped.
    if (searchTable_ == nullptr) {
        return;
    }
    auto criteria = searchTable_->selectedSearchCriteria();
    // An empty selection is not stopped here; the empty list goes to the query like any other.
    OSTRoomDatabaseController::shared().fetchRoomsWithAssociatedRoomAttributes(
        criteria, OSTCheckInUtility::currentTesselCode(), [this, &criteria](std::vector<OSTRoom> rooms) {
            // Rooms found end the handler here even if there is no navigation controller, so the
            // alert is kept for an empty result.
            if (!rooms.empty()) {
                if (auto* navigation = navigationController()) {
                    navigation->pushViewController(
                        std::make_unique<OSTCheckInRoomResultsViewController>(criteria, std::move(rooms)),
                        true);
                }
                return;
            }
            ost_presentOKAlert(*this,
                               ost_tr("We're sorry, there are no rooms which fit your selected criteria."),
                               ost_tr("Please change your selections and try again."));
        });
}

// Clears the choices but not the list of attributes, which is not fetched again.
void OSTCheckInRoomSearchViewController::resetButtonTapped() {
    if (searchTable_ != nullptr) {
        searchTable_->resetSelectedSearchCriteria();
    }
}

UiElement OSTCheckInRoomSearchViewController::body() {
    return vstack({
        UiElement(
            Label{.text = ost_tr("Choose the features you would like in your room."), .numberOfLines = 0}),
        placeholder(kTablePlaceholderId),
        UiElement(kSearchButtonId,
                  Button{.title = ost_tr("Search"), .style = ButtonStyle::whiteFontAndBlueBackground}),
    });
}

// Handles Search by its element id; Reset sits in the navigation bar and has its own callback.
void OSTCheckInRoomSearchViewController::tap(const EventTarget& target) {
    if (target == kSearchButtonId) {
        searchButtonTapped();
    }
}

}  // namespace ost
