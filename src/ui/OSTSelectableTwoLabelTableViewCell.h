#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ost {

// Row with a header and a detail label and a selection image, toggled by the row's own button
// (control id "cellSelectedButton"). Its callback hears every change of state, including the state a
// configuration sets: screens keep their choice in step with the row from the moment it is built.
struct OSTSelectableTwoLabelTableViewCell {
    static constexpr std::string_view kName = "OSTSelectableTwoLabelTableViewCell";
    static constexpr std::string_view kButtonId = "cellSelectedButton";

    std::string headerText{};
    std::string detailText{};
    bool selectedImageHighlighted = false;
    std::function<void(bool)> onSelected{};

    // Keeps the callback, sets both texts, then setCellIsSelected with the flag.
    void configureWithHeaderText(std::string header, std::string detail, bool isSelected,
                                 std::function<void(bool)> onSelectedCallback);
    // Highlights the selection image with the flag, then calls the callback with that state.
    void setCellIsSelected(bool selected);
    // The row's button: the opposite of the current state.
    void cellSelectedButtonTapped();
};

}  // namespace ost
