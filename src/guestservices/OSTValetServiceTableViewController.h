#pragma once

#include <optional>
#include <string>

#include "OSTValetServiceCellDelegate.h"
#include "OSTValetServiceInputAndButtonsTableViewCell.h"
#include "OSTValetServiceTicketInfoTableViewCell.h"
#include "ui/OSTTableViewController.h"

namespace ost {

// The valet screen of the current stay: asks for the valet ticket's number and keeps it on the
// device; with a number saved, asks for the car. Shown modally in its own navigation stack.
class OSTValetServiceTableViewController : public OSTTableViewController<>,
                                           public OSTValetServiceCellDelegate {
  public:
    OSTValetServiceTableViewController();

    const std::optional<std::string>& ticketNumber() const { return ticketNumber_; }
    bool editingTicketNumber() const { return editingTicketNumber_; }

    void setTicketNumber(std::optional<std::string> ticketNumber);
    std::optional<std::string> retrieveStoredValetServiceTicketNumber() const;
    void persistValetServiceTicketNumber(const std::string& ticketNumber);

    void editTicketNumber() override;
    void saveValetServiceTicketNumber(const std::string& ticketNumber) override;
    void requestMyCar() override;
    void dismissValetServiceViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override { return section == 0 ? 2 : 0; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    // A gap under the bar, so the first picture does not touch it.
    double heightForHeaderInSection(int section) override;
    void tap(const EventTarget& target) override;

  private:
    void sendValetRequest();
    // The success screen in place of the stack.
    void showRequestSent();
    std::string typedTicketNumber();

    std::optional<std::string> ticketNumber_;
    bool editingTicketNumber_ = false;
    OSTValetServiceTicketInfoTableViewCell ticketInfoCell_;
    OSTValetServiceInputAndButtonsTableViewCell inputCell_;
};

}  // namespace ost
