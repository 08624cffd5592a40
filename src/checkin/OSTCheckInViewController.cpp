/*
 * Suggests a room for the current stay and lets the guest check in with it, read about it or
 * search for another. Loading adds the details child and then starts the fetch; a successful
 * answer leads to a read from the room database, which fills the preview, the details and the
 * state of the second button. room_ and suggestionFinished_ together decide what body() shows
 * above the details. The read-more observer is registered on appearing and removed on
 * disappearing.
 */
#include "OSTCheckInViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTCheckInDetailsTableViewController.h"
#include "OSTCheckInRoomSearchViewController.h"
#include "OSTCheckInUtility.h"
#include "OSTReadMoreNotification.h"
#include "OSTRoomDescriptionViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "platform/DebugLog.h"
#include "service/OSTWebService.h"
#include "store/OSTRoomDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTServiceCall.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTCheckInViewController::OSTCheckInViewController() {
    setTitle(ost_tr("Check-in"));
    setBackgroundColor(ost_systemBackgroundColor());
}

// Covers a screen destroyed without having disappeared first. After viewWillDisappear the token is
// empty, so nothing is removed twice.
OSTCheckInViewController::~OSTCheckInViewController() {
    if (readMoreObserver_) {
        NotificationCenter::shared().removeObserver(*readMoreObserver_);
    }
}

void OSTCheckInViewController::viewDidLoad() {
    // The child goes in before the fetch so that details_ is set when the rooms arrive. The cast
    // relies on ost_addChildViewController returning the controller it was given; details_ only
    // points to it and does not own it.
    details_ = static_cast<OSTCheckInDetailsTableViewController*>(&ost_addChildViewController(
        std::make_unique<OSTCheckInDetailsTableViewController>(), kDetailsPlaceholderId));
    ost_displayCloseButtonWithImageNamed(std::string(kCloseButtonImage));
    fetchAvailableRooms();
}

void OSTCheckInViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    // Appearing twice in a row must not register twice, or one tap on read-more would push two
    // description screens.
    if (!readMoreObserver_) {
        readMoreObserver_ = NotificationCenter::shared().addObserver(
            OSTReadMoreNotification, [self = weakRef(this)](const Notification&) {
                if (auto* screen = self.get()) {
                    screen->readMoreTapped();
                }
            });
    }
}

void OSTCheckInViewController::viewWillDisappear(bool) {
    // The notification names no sender, so a screen still registered underneath another would
    // react to that one's read-more button and push its own room's description.
    if (readMoreObserver_) {
        NotificationCenter::shared().removeObserver(*readMoreObserver_);
        readMoreObserver_.reset();
    }
}

void OSTCheckInViewController::fetchAvailableRooms() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    // With no stay there is nothing to ask for. Marking the suggestion as finished lets body()
    // show the label instead of waiting for an answer that will not come.
    if (!reservation) {
        OST_LOG("Unable to fetch room suggestions. Error: there is no current reservation");
        suggestionFinished_ = true;
        return;
    }
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchAvailableRoomsWithReservation(
        *reservation,
        call.onSuccess([](OSTCheckInViewController& screen) { screen.configureRandomAvailableRoom(); }),
        call.onFailure([call](OSTCheckInViewController& screen, const OSTServiceError& error, bool) {
            call.log(fmt::format("Unable to fetch room suggestions. Error: {}", error.localizedDescription));
            // room_ keeps its value; if it was empty, body() now says that the room is assigned at
            // check-in.
            screen.suggestionFinished_ = true;
        }));
}

// Despite the name there is no random pick: the suggestion is the first room in the order in which
// the database returns them.
void OSTCheckInViewController::configureRandomAvailableRoom() {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    std::string stayKey = reservation ? reservation->reservationId.value_or("") : std::string();
    OSTRoomDatabaseController::shared().fetchAvailableRooms(
        OSTCheckInUtility::currentTesselCode(), stayKey, [this](std::vector<OSTRoom> rooms) {
            suggestionFinished_ = true;
            room_ = rooms.empty() ? std::nullopt : std::optional<OSTRoom>(rooms.front());
            // With no room the preview keeps its old content, which does not matter because body()
            // leaves it out. The details are told in both cases, so they do not go on showing an
            // earlier room.
            if (room_) {
                roomPreviewView_.configureForRoom(*room_);
            }
            // This method is public and may run before viewDidLoad, when details_ is still null.
            if (details_ != nullptr) {
                details_->configureWithRoom(room_);
            }
            configureViewOtherRoomsButtonWithRooms(rooms);
        });
}

// One room is already the suggestion, so others exist only from two upwards: 1 room hides the
// button, 2 show it, and 2 with doNotMove set hide it again. Without a reservation only the count
// decides.
void OSTCheckInViewController::configureViewOtherRoomsButtonWithRooms(const std::vector<OSTRoom>& rooms) {
    const auto& reservation = OSTAppStateManager::shared().currentReservation();
    bool doNotMove = reservation && reservation->doNotMove;
    viewOtherRoomsButtonHidden_ = rooms.size() < 2 || doNotMove;
}

void OSTCheckInViewController::checkInNowButtonTapped() {
    // room_ may be empty here, since the button is offered before a suggestion arrives and also
    // when there is none.
    OSTCheckInUtility::shared().handleCheckInConfirmationForRoom(room_, *this);
}

void OSTCheckInViewController::viewOtherRoomsButtonTapped() {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_unique<OSTCheckInRoomSearchViewController>(), true);
    }
}

void OSTCheckInViewController::readMoreTapped() {
    // The details row may announce read-more while no room is set, and the dereference below needs
    // one.
    if (!room_) {
        return;
    }
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_unique<OSTRoomDescriptionViewController>(*room_), true);
    }
}

UiElement OSTCheckInViewController::body() {
    std::vector<UiElement> children;
    // While the fetch is still open neither branch applies, so the guest is not told too early
    // that no room is suggested.
    if (room_) {
        children.push_back(roomPreviewView_.element());
    } else if (suggestionFinished_) {
        children.emplace_back(kNoSuggestionLabelId,
                              Label{.text = ost_tr("Your room will be assigned when you check in."),
                                    .alignment = TextAlignment::centre,
                                    .numberOfLines = 0});
    }
    children.push_back(placeholder(kDetailsPlaceholderId));
    children.emplace_back(kCheckInNowButtonId, Button{.title = ost_tr("Check In Now"),
                                                      .style = ButtonStyle::whiteFontAndBlueBackground});
    if (!viewOtherRoomsButtonHidden_) {
        children.emplace_back(
            kViewOtherRoomsButtonId,
            Button{.title = ost_tr("View Other Rooms"), .style = ButtonStyle::blueFontAndWhiteBackground});
    }
    // The room, its details and the buttons are groups apart, so the details do not sit on the band.
    return UiElement(Stack{.children = std::move(children), .spacing = spacing::kGroup});
}

void OSTCheckInViewController::tap(const EventTarget& target) {
    // The ids are those given to the buttons in body(); a tap on another element is ignored here.
    if (target == kCheckInNowButtonId) {
        checkInNowButtonTapped();
    } else if (target == kViewOtherRoomsButtonId) {
        viewOtherRoomsButtonTapped();
    }
}

}  // namespace ost
