#include "OSTSelectableTwoLabelTableViewCell.h"

namespace ost {

void OSTSelectableTwoLabelTableViewCell::configureWithHeaderText(
    std::string header, std::string detail, bool isSelected, std::function<void(bool)> onSelectedCallback) {
    onSelected = std::move(onSelectedCallback);
    headerText = std::move(header);
    detailText = std::move(detail);
    setCellIsSelected(isSelected);
}

void OSTSelectableTwoLabelTableViewCell::setCellIsSelected(bool selected) {
    selectedImageHighlighted = selected;
    if (onSelected) {
        onSelected(selectedImageHighlighted);
    }
}

void OSTSelectableTwoLabelTableViewCell::cellSelectedButtonTapped() {
    setCellIsSelected(!selectedImageHighlighted);
}

}  // namespace ost
