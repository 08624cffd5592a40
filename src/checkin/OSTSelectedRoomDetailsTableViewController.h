#pragma once

#include "model/OSTRoom.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The room selection screen's list: the room's description row, then its feature row. Reloaded each
// time it is shown.
class OSTSelectedRoomDetailsTableViewController : public OSTTableViewController<> {
  public:
    explicit OSTSelectedRoomDetailsTableViewController(OSTRoom room);

    const OSTRoom& room() const { return room_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override { return section == 0 ? 2 : 0; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void tap(const EventTarget& target) override;

  private:
    OSTRoom room_;
};

}  // namespace ost
