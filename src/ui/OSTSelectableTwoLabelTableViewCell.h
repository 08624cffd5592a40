#pragma once

#include <string>
#include <string_view>

namespace ost {

// Row with a header and a detail label and a selection image, toggled by the row's own button
// (control id "cellSelectedButton"). Who hears the changes is kept beside the row, not in it: the
// screen sets it on its table where it builds the row (TableView::onSelected); it hears the state the
// configuration sets, then every tap, so the screen's choice is in step with the row from the start.
struct OSTSelectableTwoLabelTableViewCell {
    static constexpr std::string_view kName = "OSTSelectableTwoLabelTableViewCell";
    static constexpr std::string_view kButtonId = "cellSelectedButton";

    std::string headerText{};
    std::string detailText{};
    bool selectedImageHighlighted = false;
    // False for a row that only reports a choice made elsewhere: its button is drawn disabled and
    // refuses taps, and the row takes no selection.
    bool userInteractionEnabled = true;

    // Sets both texts, then setCellIsSelected with the flag.
    void configureWithHeaderText(std::string header, std::string detail, bool isSelected);
    // Highlights the selection image with the flag.
    void setCellIsSelected(bool selected) { selectedImageHighlighted = selected; }
    // The row's button: the opposite of the current state.
    void cellSelectedButtonTapped() { setCellIsSelected(!selectedImageHighlighted); }
};

}  // namespace ost
