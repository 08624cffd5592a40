#pragma once

#include "TableRow.h"
#include "UiElement.h"

namespace ost {

// The shared cells and header views drawn with plain elements, so a front end can show any row
// without knowing its kind (it may still draw the kinds it knows its own way). Controls keep the ids
// events use: "button", "cellSelectedButton", "specialInstructionsTextView".
UiElement cellContent(const TableRow& row);
UiElement headerContent(const TableHeaderView& header);

}  // namespace ost
