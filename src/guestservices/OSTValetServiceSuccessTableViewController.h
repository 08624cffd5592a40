#pragma once

#include <string>

#include "ui/OSTTableViewController.h"

namespace ost {

// The body of the valet success screen: where to meet the valet and the virtual ticket. Read only.
class OSTValetServiceSuccessTableViewController : public OSTTableViewController<> {
  public:
    explicit OSTValetServiceSuccessTableViewController(std::string ticketNumber);

    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override { return section == 0 ? 2 : 0; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    // A gap under the bar, so the first picture does not touch it.
    double heightForHeaderInSection(int section) override;

  private:
    std::string ticketNumber_;
};

}  // namespace ost
