/*
 * Fills the row and passes the selection through setCellIsSelected, the setter a tap on its button
 * also uses.
 */
#include "OSTSelectableTwoLabelTableViewCell.h"

namespace ost {

void OSTSelectableTwoLabelTableViewCell::configureWithHeaderText(std::string header, std::string detail,
                                                                 bool isSelected) {
    headerText = std::move(header);
    detailText = std::move(detail);
    setCellIsSelected(isSelected);
}

}  // namespace ost
