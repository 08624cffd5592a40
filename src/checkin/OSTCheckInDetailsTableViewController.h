#pragma once

#include <optional>

#include "OSTRoomDescriptionTableViewCell.h"
#include "model/OSTRoom.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The check-in screen's list: the check-in-when-ready row, then the suggested room's description row
// (left out while there is no suggestion). Reloaded each time it is shown.
class OSTCheckInDetailsTableViewController : public OSTTableViewController<> {
  public:
    OSTCheckInDetailsTableViewController();

    const std::optional<OSTRoom>& room() const { return room_; }
    void configureWithRoom(std::optional<OSTRoom> room);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void tap(const EventTarget& target) override;

  private:
    std::optional<OSTRoom> room_;
};

}  // namespace ost
