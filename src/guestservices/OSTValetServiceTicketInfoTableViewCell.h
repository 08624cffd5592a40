#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

class OSTValetServiceCellDelegate;

// The valet screen's first row: what to do with the ticket, or the saved ticket with the waiting time
// and an edit button.
class OSTValetServiceTicketInfoTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTValetServiceTicketInfoTableViewCell";
    static constexpr std::string_view kEditTicketNumberButtonId = "editTicketNumberButton";
    static constexpr std::string_view kEditTicketNumberTitle = ost_catalogued("Edit");

    // The waiting time comes from the current property of the app state.
    void configureWithTicketNumber(std::optional<std::string> ticketNumber, bool editing);

    // Entry texts while there is no number or it is being edited, the ticket otherwise.
    bool showsEntryTexts() const;
    std::string headerText() const;
    std::string subheaderText() const;
    CustomTableViewCell cell() const;

    void editTicketNumberButtonTapped(OSTValetServiceCellDelegate& delegate) const;

  private:
    std::optional<std::string> ticketNumber_;
    bool editing_ = false;
    std::optional<int64_t> responseTimeMinutes_;
};

}  // namespace ost
