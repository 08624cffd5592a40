/*
 * Shows a room the guest picked and offers to check in with it or to go back. The room is given at
 * construction and never replaced, so the preview, the details child, the confirmation and the
 * description all work from the same room_. Read-more taps arrive through a notification observed
 * from appearing to disappearing, while button taps come through tap().
 */
#include "OSTRoomSelectionViewController.h"

#include <memory>

#include "OSTCheckInUtility.h"
#include "OSTReadMoreNotification.h"
#include "OSTRoomDescriptionViewController.h"
#include "OSTSelectedRoomDetailsTableViewController.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"
#include "ui/SpacingScale.h"

namespace ost {

// The preview is built from the member room_, not from the parameter, which is moved from by then;
// this needs room_ declared before roomPreviewView_.
OSTRoomSelectionViewController::OSTRoomSelectionViewController(OSTRoom room)
    : room_(std::move(room)), roomPreviewView_(room_) {
    setTitle(ost_tr("Room Selection"));
    setBackgroundColor(ost_systemBackgroundColor());
}

// Removes the observer if the screen is destroyed while still registered; after a normal
// disappearance the token is already empty.
OSTRoomSelectionViewController::~OSTRoomSelectionViewController() {
    if (readMoreObserver_) {
        NotificationCenter::shared().removeObserver(*readMoreObserver_);
    }
}

void OSTRoomSelectionViewController::viewDidLoad() {
    // The child is attached under the same placeholder id that body() lays out between the preview
    // and the buttons.
    ost_addChildViewController(std::make_unique<OSTSelectedRoomDetailsTableViewController>(room_),
                               kDetailsPlaceholderId);
}

void OSTRoomSelectionViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
    // The token doubles as the registered flag, so a repeated appearance adds no second observer.
    // The handler holds the screen weakly and does nothing once it is gone.
    if (!readMoreObserver_) {
        readMoreObserver_ = NotificationCenter::shared().addObserver(
            OSTReadMoreNotification, [self = weakRef(this)](const Notification&) {
                if (auto* screen = self.get()) {
                    screen->readMoreTapped();
                }
            });
    }
}

void OSTRoomSelectionViewController::viewWillDisappear(bool) {
    // Needed before the description screen covers this one: the notification has no sender, and a
    // hidden screen that still listened would push its own room. Resetting the token lets the next
    // appearance register again.
    if (readMoreObserver_) {
        NotificationCenter::shared().removeObserver(*readMoreObserver_);
        readMoreObserver_.reset();
    }
}

void OSTRoomSelectionViewController::confirmRoomButtonTapped() {
    // The utility takes over from here, including the alert, the request and the screen that
    // follows.
    OSTCheckInUtility::shared().handleCheckInConfirmationForRoom(room_, *this);
}

void OSTRoomSelectionViewController::backToResultsButtonTapped() {
    // Going back needs a navigation stack; without one the tap has no effect.
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void OSTRoomSelectionViewController::readMoreTapped() {
    if (auto* navigation = navigationController()) {
        // The description screen takes its room by value, so it gets a copy and room_ stays usable
        // for a later confirmation.
        navigation->pushViewController(std::make_unique<OSTRoomDescriptionViewController>(room_), true);
    }
}

UiElement OSTRoomSelectionViewController::body() {
    // As on the check-in screen: the room, its details and the buttons are groups apart.
    return UiElement(Stack{.children = {roomPreviewView_.element(), placeholder(kDetailsPlaceholderId),
                                        UiElement(kConfirmRoomButtonId,
                                                  Button{.title = ost_tr("Select This Room"),
                                                         .style = ButtonStyle::whiteFontAndBlueBackground}),
                                        UiElement(kBackToResultsButtonId,
                                                  Button{.title = ost_tr("Back to Results"),
                                                         .style = ButtonStyle::blueFontAndWhiteBackground})},
                           .spacing = spacing::kGroup});
}

void OSTRoomSelectionViewController::tap(const EventTarget& target) {
    if (target == kConfirmRoomButtonId) {
        confirmRoomButtonTapped();
    } else if (target == kBackToResultsButtonId) {
        backToResultsButtonTapped();
    }
}

}  // namespace ost
