#pragma once

#include <string>
#include <vector>

#include "model/OSTRoom.h"
#include "model/OSTRoomAttribute.h"
#include "ui/ViewController.h"

namespace ost {

// What a room search found: the chosen criteria, then the rooms that have all of them.
class OSTCheckInRoomResultsViewController : public ViewController {
  public:
    static constexpr const char* kCriteriaLabelId = "searchCriteriaLabel";
    static constexpr const char* kTablePlaceholderId = "roomResultsTablePlaceholder";

    OSTCheckInRoomResultsViewController(std::vector<OSTRoomAttribute> searchCriteria,
                                        std::vector<OSTRoom> rooms);

    const std::vector<OSTRoomAttribute>& searchCriteria() const { return searchCriteria_; }
    const std::vector<OSTRoom>& rooms() const { return rooms_; }
    // The criteria's names in the order chosen, joined by ", ".
    std::string searchCriteriaText() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;

  private:
    std::vector<OSTRoomAttribute> searchCriteria_;
    std::vector<OSTRoom> rooms_;
};

}  // namespace ost
