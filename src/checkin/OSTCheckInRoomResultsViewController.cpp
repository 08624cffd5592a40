/*
 * Frames a finished search: it states the criteria as text and embeds a child table with the
 * rooms. Both lists are fixed at construction, so nothing is searched again here. The child is
 * attached under the same placeholder id that the body lays out, which is what puts the table in
 * its place.
 */
#include "OSTCheckInRoomResultsViewController.h"

#include <memory>

#include "OSTCheckInRoomResultsTableViewController.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTCheckInRoomResultsViewController::OSTCheckInRoomResultsViewController(
    std::vector<OSTRoomAttribute> searchCriteria, std::vector<OSTRoom> rooms)
    : searchCriteria_(std::move(searchCriteria)), rooms_(std::move(rooms)) {
    setTitle(ost_tr("Search Results"));
    setBackgroundColor(ost_systemBackgroundColor());
}

std::string OSTCheckInRoomResultsViewController::searchCriteriaText() const {
    std::string text;
    for (const auto& attribute : searchCriteria_) {
        // The separator goes in front of each name once there is text: "Balcony" and "Sea view"
        // give "Balcony, Sea view", and no criteria give an empty string.
        if (!text.empty()) {
            text += ", ";
        }
        text += attribute.name.value_or("");
    }
    return text;
}

void OSTCheckInRoomResultsViewController::viewDidLoad() {
    // The table receives its own copy of the rooms, so rooms() still returns the full list
    // afterwards.
    ost_addChildViewController(std::make_unique<OSTCheckInRoomResultsTableViewController>(rooms_),
                               kTablePlaceholderId);
}

void OSTCheckInRoomResultsViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

UiElement OSTCheckInRoomResultsViewController::body() {
    return vstack({
        // Wraps: longer in some languages than the width of a phone.
        UiElement(Label{.text = ost_tr("Rooms with your selected features"),
                        .font = Font{"HelveticaNeue-Medium", 16},
                        .numberOfLines = 0}),
        UiElement(kCriteriaLabelId, Label{.text = searchCriteriaText(), .numberOfLines = 0}),
        placeholder(kTablePlaceholderId),
    });
}

}  // namespace ost
