#pragma once

#include "ui/ViewController.h"

namespace ost {

class OSTCheckInRoomSearchTableViewController;

// Room search by attributes: the attribute list, a search button and "Reset" in the navigation bar.
class OSTCheckInRoomSearchViewController : public ViewController {
  public:
    static constexpr const char* kTablePlaceholderId = "roomSearchTablePlaceholder";
    static constexpr const char* kSearchButtonId = "searchButton";
    static constexpr const char* kResetButtonId = "resetButton";

    OSTCheckInRoomSearchViewController();

    OSTCheckInRoomSearchTableViewController* searchTable() const { return searchTable_; }

    void searchButtonTapped();
    void resetButtonTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

  private:
    OSTCheckInRoomSearchTableViewController* searchTable_ = nullptr;
};

}  // namespace ost
