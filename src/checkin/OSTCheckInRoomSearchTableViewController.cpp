/*
 * Loads the attributes a guest can search by and keeps the chosen ones in a separate list, in
 * order of choice. Loading starts when the view has loaded, and the result becomes the data
 * source. The indicators are derived from the chosen list whenever a cell is built, while a
 * selection changes both the list and the cell already on screen. The owning screen reads the
 * chosen list when it searches and can clear it.
 */
#include "OSTCheckInRoomSearchTableViewController.h"

#include <algorithm>

#include "OSTCheckInUtility.h"
#include "store/OSTRoomAttributeDatabaseController.h"

namespace ost {

namespace {
// Identity is the pair of id and tessel code; a differing name alone does not make two attributes
// distinct.
bool sameAttribute(const OSTRoomAttribute& a, const OSTRoomAttribute& b) {
    return a.roomAttributeId == b.roomAttributeId && a.tesselCode == b.tesselCode;
}
}  // namespace

OSTCheckInRoomSearchTableViewController::OSTCheckInRoomSearchTableViewController()
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTSelectableLabelAndSeparatorTableViewCell::kName)}) {}

void OSTCheckInRoomSearchTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    fetchSearchableRoomAttributes();
}

void OSTCheckInRoomSearchTableViewController::fetchSearchableRoomAttributes() {
    OSTRoomAttributeDatabaseController::shared().fetchRoomAttributesForAvailableRoomsWithTesselCode(
        OSTCheckInUtility::currentTesselCode(),
        [this](std::vector<OSTRoomAttribute> attributes) { setDataSourceItems(std::move(attributes)); });
}

// The reload is what turns the indicators off, because each rebuilt cell asks isSelected again.
void OSTCheckInRoomSearchTableViewController::resetSelectedSearchCriteria() {
    selectedSearchCriteria_.clear();
    tableView().reloadData();
}

bool OSTCheckInRoomSearchTableViewController::isSelected(const OSTRoomAttribute& attribute) const {
    return std::any_of(selectedSearchCriteria_.begin(), selectedSearchCriteria_.end(),
                       [&](const OSTRoomAttribute& chosen) { return sameAttribute(chosen, attribute); });
}

TableRow OSTCheckInRoomSearchTableViewController::cellForRowAtIndexPath(IndexPath path) {
    const auto& attribute = dataSourceItems().at(static_cast<std::size_t>(path.row));
    return OSTSelectableLabelAndSeparatorTableViewCell{.text = attribute.name.value_or(""),
                                                       .indicatorHighlighted = isSelected(attribute)};
}

void OSTCheckInRoomSearchTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    if (path.section != 0 || path.row < 0 || path.row >= static_cast<int>(dataSourceItems().size())) {
        return;
    }
    const auto& attribute = dataSourceItems()[static_cast<std::size_t>(path.row)];
    // Worked out before the list changes, since the same value later sets the indicator.
    bool selected = !isSelected(attribute);
    if (selected) {
        selectedSearchCriteria_.push_back(attribute);
    } else {
        // Removes by identity and keeps the order of the rest: taking B out of A, B, C leaves A,
        // C. The reference stays valid because it points into the data source, not into this list.
        std::erase_if(selectedSearchCriteria_,
                      [&](const OSTRoomAttribute& chosen) { return sameAttribute(chosen, attribute); });
    }
    // Updates the one cell in place, without a reload. If no such cell is found,
    // cellForRowAtIndexPath sets the indicator when it builds one.
    if (auto* cell = tableView().cellAt<OSTSelectableLabelAndSeparatorTableViewCell>(path)) {
        cell->indicatorHighlighted = selected;
    }
}

}  // namespace ost
