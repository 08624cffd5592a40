#pragma once

#include <optional>
#include <vector>

#include "OSTRoomPreviewView.h"
#include "model/OSTRoom.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

namespace ost {

class OSTCheckInDetailsTableViewController;

// Mobile check-in for the current reservation: the suggested room or a search by room attributes.
// The first screen of the modal check-in stack.
class OSTCheckInViewController : public ViewController {
  public:
    static constexpr const char* kDetailsPlaceholderId = "checkInDetailsPlaceholder";
    static constexpr const char* kNoSuggestionLabelId = "noRoomSuggestionLabel";
    static constexpr const char* kCheckInNowButtonId = "checkInNowButton";
    static constexpr const char* kViewOtherRoomsButtonId = "viewOtherRoomsButton";

    OSTCheckInViewController();
    ~OSTCheckInViewController() override;

    // The suggested room, none until the available rooms have arrived (or when there are none).
    const std::optional<OSTRoom>& room() const { return room_; }
    bool isViewOtherRoomsButtonHidden() const { return viewOtherRoomsButtonHidden_; }

    void fetchAvailableRooms();
    void configureRandomAvailableRoom();
    void configureViewOtherRoomsButtonWithRooms(const std::vector<OSTRoom>& rooms);
    void checkInNowButtonTapped();
    void viewOtherRoomsButtonTapped();
    void readMoreTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

  private:
    std::optional<OSTRoom> room_;
    OSTRoomPreviewView roomPreviewView_;
    OSTCheckInDetailsTableViewController* details_ = nullptr;
    bool suggestionFinished_ = false;  // the available rooms arrived, or could not be fetched
    bool viewOtherRoomsButtonHidden_ = true;
    std::optional<NotificationCenter::Token> readMoreObserver_;
};

}  // namespace ost
