#pragma once

#include <vector>

#include "model/OSTRoom.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The rooms a search found, in the order found, under a "Name" / "Room #" header; selecting one opens
// the room selection screen for it.
class OSTCheckInRoomResultsTableViewController : public OSTTableViewController<OSTRoom> {
  public:
    explicit OSTCheckInRoomResultsTableViewController(std::vector<OSTRoom> rooms);

    std::optional<TableHeaderView> viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;
};

}  // namespace ost
