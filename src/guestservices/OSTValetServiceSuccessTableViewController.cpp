#include "OSTValetServiceSuccessTableViewController.h"

#include <fmt/format.h>

#include "OSTValetResponseTime.h"
#include "OSTValetServiceHeaderImageSubheaderTableViewCell.h"
#include "OSTValetServiceSuccessTicketTableViewCell.h"

namespace ost {

OSTValetServiceSuccessTableViewController::OSTValetServiceSuccessTableViewController(std::string ticketNumber)
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTValetServiceHeaderImageSubheaderTableViewCell::kName),
                              std::string(OSTValetServiceSuccessTicketTableViewCell::kName)}),
      ticketNumber_(std::move(ticketNumber)) {}

void OSTValetServiceSuccessTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setRowHeight(kAutomaticRowHeight);
    tableView().setAllowsSelection(false);
    tableView().setScrollEnabled(false);
}

TableRow OSTValetServiceSuccessTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == 0) {
        OSTValetServiceHeaderImageSubheaderTableViewCell header;
        header.setSubheaderText(
            fmt::format("Meet us at the valet in about {} minutes and have your virtual ticket ready.",
                        ost_minutesText(ost_currentValetResponseTimeMinutes())));
        return header.cell();
    }
    OSTValetServiceSuccessTicketTableViewCell ticket;
    ticket.configureWithTicketNumber(ticketNumber_);
    return ticket.cell();
}

}  // namespace ost
