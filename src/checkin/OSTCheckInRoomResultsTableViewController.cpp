/*
 * Turns a list of rooms into rows of type and room number, under a header with matching columns.
 * The rooms are handed over at construction and become the table's data source, so row n is item n
 * for both drawing and selection. Selecting a row pushes a screen for that item.
 */
#include "OSTCheckInRoomResultsTableViewController.h"

#include <memory>

#include "OSTRoomSelectionViewController.h"
#include "model/OSTLocalization.h"
#include "ui/NavigationController.h"

namespace ost {

OSTCheckInRoomResultsTableViewController::OSTCheckInRoomResultsTableViewController(std::vector<OSTRoom> rooms)
    : OSTTableViewController(TableStyle::plain, {std::string(OSTTwoLabelAndSeparatorHeaderCell::kName)},
                             {std::string(OSTTwoLabelAndSeparatorTableViewCell::kName)}) {
    setDataSourceItems(std::move(rooms));
}

std::optional<TableHeaderView> OSTCheckInRoomResultsTableViewController::viewForHeaderInSection(int) {
    OSTTwoLabelAndSeparatorHeaderCell header;
    // Padded on the right so that "Room #" lines up with the room numbers beside the row arrows.
    header.configureWithLeftLabelText(ost_tr("Name"), ost_tr("Room #"), true, true);
    return header;
}

double OSTCheckInRoomResultsTableViewController::heightForHeaderInSection(int) {
    return kDefaultRowHeight;
}

TableRow OSTCheckInRoomResultsTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // Uses the checked at(), which throws for a row outside the list instead of reading past its
    // end.
    const auto& room = dataSourceItems().at(static_cast<std::size_t>(path.row));
    OSTTwoLabelAndSeparatorTableViewCell cell;
    // A room lacking a type or number keeps its row, with that column blank.
    cell.configureWithLeftText(room.type.value_or(""), room.roomNumber.value_or(""), true);
    return cell;
}

void OSTCheckInRoomResultsTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    // Ignores paths outside the list: with three rooms, rows 0 to 2 pass and row 3 returns. The
    // size is cast to int so that the comparison is signed.
    if (path.section != 0 || path.row < 0 || path.row >= static_cast<int>(dataSourceItems().size())) {
        return;
    }
    // Outside a navigation controller there is nowhere to push, so the selection has no effect.
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(std::make_unique<OSTRoomSelectionViewController>(
                                           dataSourceItems()[static_cast<std::size_t>(path.row)]),
                                       true);
    }
}

}  // namespace ost
