/*
 * Turns one room into a two-row list: the description first, the attributes second. Each request
 * for a row builds a fresh cell from the stored room and returns its finished row, so no cell
 * outlives the call.
 */
#include "OSTSelectedRoomDetailsTableViewController.h"

#include "OSTRoomAttributeTableViewCell.h"
#include "OSTRoomDescriptionTableViewCell.h"

namespace ost {

OSTSelectedRoomDetailsTableViewController::OSTSelectedRoomDetailsTableViewController(OSTRoom room)
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTRoomDescriptionTableViewCell::kName),
                              std::string(OSTRoomAttributeTableViewCell::kName)}),
      room_(std::move(room)) {}

void OSTSelectedRoomDetailsTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setRowHeight(kAutomaticRowHeight);
    // The rows only inform; the "read more" button reaches the code through tap() instead of row
    // selection.
    tableView().setAllowsSelection(false);
}

void OSTSelectedRoomDetailsTableViewController::viewWillAppear(bool) {
    tableView().reloadData();
}

TableRow OSTSelectedRoomDetailsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == 0) {
        OSTRoomDescriptionTableViewCell description;
        description.configureWithRoom(room_);
        return description.cell();
    }
    // Section 0 reports two rows, so whatever is not row 0 is the attribute row.
    OSTRoomAttributeTableViewCell attributes;
    attributes.configureWithAttributes(room_.roomAttributes);
    return attributes.cell();
}

void OSTSelectedRoomDetailsTableViewController::tap(const EventTarget& target) {
    if (target == OSTRoomDescriptionTableViewCell::kReadMoreButtonId) {
        // Called on the type, not on an object, since no description cell is kept after its row is
        // built.
        OSTRoomDescriptionTableViewCell::readMoreButtonTapped();
    }
}

}  // namespace ost
