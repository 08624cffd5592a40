/*
 * Fills a fixed two-row table: row 0 says where and in how many minutes to meet the valet, and the
 * other row shows the ticket number given to the constructor. Both rows are made on demand in
 * cellForRowAtIndexPath from short-lived cell objects, which are configured first and then asked
 * for their content. The waiting time is not stored here but looked up whenever row 0 is built.
 */
#include "OSTValetServiceSuccessTableViewController.h"

#include <fmt/format.h>

#include "OSTValetResponseTime.h"
#include "OSTValetServiceHeaderImageSubheaderTableViewCell.h"
#include "OSTValetServiceSuccessTicketTableViewCell.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"

namespace ost {

OSTValetServiceSuccessTableViewController::OSTValetServiceSuccessTableViewController(std::string ticketNumber)
    : OSTTableViewController(TableStyle::plain, {},
                             {std::string(OSTValetServiceHeaderImageSubheaderTableViewCell::kName),
                              std::string(OSTValetServiceSuccessTicketTableViewCell::kName)}),
      ticketNumber_(std::move(ticketNumber)) {}

void OSTValetServiceSuccessTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    tableView().setRowHeight(kAutomaticRowHeight);
    // Neither row has a control, so a row should not react to being selected.
    tableView().setAllowsSelection(false);
    tableView().setScrollEnabled(false);
}

double OSTValetServiceSuccessTableViewController::heightForHeaderInSection(int section) {
    return section == 0 ? spacing::kHeading : kNoHeaderHeight;
}

TableRow OSTValetServiceSuccessTableViewController::cellForRowAtIndexPath(IndexPath path) {
    if (path.row == 0) {
        OSTValetServiceHeaderImageSubheaderTableViewCell header;
        auto minutes = ost_currentValetResponseTimeMinutes();
        // Without a figure the text says "a few minutes"; a figure of 0 is still a figure and
        // takes the counted text. ost_trn gets both forms because the noun depends on the number:
        // in English, 1 needs "minute" and 5 needs "minutes".
        header.setSubheaderText(
            minutes
                ? ost_trn("Meet us at the valet in about {n} minute and have your virtual ticket ready.",
                          "Meet us at the valet in about {n} minutes and have your virtual ticket ready.",
                          ost_count(*minutes))
                : ost_tr("Meet us at the valet in about a few minutes and have your virtual ticket ready."));
        return header.cell();
    }
    OSTValetServiceSuccessTicketTableViewCell ticket;
    ticket.configureWithTicketNumber(ticketNumber_);
    return ticket.cell();
}

}  // namespace ost
