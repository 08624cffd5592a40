/*
 * Lists one fixed row and, when a room is known, a second row describing it. The optional room is
 * the only state: it decides the row count, and the row count in turn protects the cell code that
 * dereferences it. Setting a room reloads a loaded table.
 */
#include "OSTCheckInDetailsTableViewController.h"

#include "OSTCheckInWhenReadyTableViewCell.h"

namespace ost {

OSTCheckInDetailsTableViewController::OSTCheckInDetailsTableViewController()
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTCheckInWhenReadyTableViewCell::kName),
                              std::string(OSTRoomDescriptionTableViewCell::kName)}) {}

void OSTCheckInDetailsTableViewController::configureWithRoom(std::optional<OSTRoom> room) {
    room_ = std::move(room);
    // Before the view is loaded the room is just stored; the rows read it when they are built.
    if (isViewLoaded()) {
        tableView().reloadData();
    }
}

void OSTCheckInDetailsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setRowHeight(kAutomaticRowHeight);
    // Rows do not react to selection; the read-more button reports through tap instead.
    tableView().setAllowsSelection(false);
}

void OSTCheckInDetailsTableViewController::viewWillAppear(bool) {
    tableView().reloadData();
}

int OSTCheckInDetailsTableViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    return room_ ? 2 : 1;
}

TableRow OSTCheckInDetailsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == 0) {
        return OSTCheckInWhenReadyTableViewCell().cell();
    }
    OSTRoomDescriptionTableViewCell description;
    // Row 1 exists only while room_ has a value, so the dereference relies on
    // numberOfRowsInSection and on a reload after each change.
    description.configureWithRoom(*room_);
    return description.cell();
}

void OSTCheckInDetailsTableViewController::tap(const EventTarget& target) {
    if (target == OSTRoomDescriptionTableViewCell::kReadMoreButtonId) {
        OSTRoomDescriptionTableViewCell::readMoreButtonTapped();
    }
}

}  // namespace ost
