#pragma once

#include <vector>

#include "model/OSTRoomAttribute.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The searchable room attributes of the current stay's property, several selectable at once: selecting
// a row adds its attribute to the criteria and lights its indicator, selecting it again takes it out.
class OSTCheckInRoomSearchTableViewController : public OSTTableViewController<OSTRoomAttribute> {
  public:
    OSTCheckInRoomSearchTableViewController();

    // In the order the guest chose them.
    const std::vector<OSTRoomAttribute>& selectedSearchCriteria() const { return selectedSearchCriteria_; }

    void fetchSearchableRoomAttributes();
    void resetSelectedSearchCriteria();

    void viewDidLoad() override;
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    void didSelectRowAtIndexPath(IndexPath path) override;

  private:
    bool isSelected(const OSTRoomAttribute& attribute) const;

    std::vector<OSTRoomAttribute> selectedSearchCriteria_;
};

}  // namespace ost
