/*
 * Answers questions about a row or header whose kind is known only at run time, by visiting its
 * variant. TableView compares the names from cellName and headerName with those registered, while
 * rowTakesTouches depends on the kind and, for some kinds, on the cell's state. A new shared kind
 * needs a kName, and a new cell kind also its own lambda in rowTakesTouches, or the visit does not
 * compile.
 */
#include "TableRow.h"

#include "Overloaded.h"
#include "UiElement.h"

namespace ost {

std::string cellName(const TableCell& cell) {
    return std::visit(
        [](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            // A screen's own cell carries its name in the object, so two of them can differ; a
            // shared kind has one name for the whole type.
            if constexpr (std::is_same_v<Kind, CustomTableViewCell>) {
                return kind.name;
            } else {
                return std::string(Kind::kName);
            }
        },
        cell);
}

std::string headerName(const TableHeaderView& header) {
    return std::visit(
        [](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, CustomHeaderView>) {
                return kind.name;
            } else {
                return std::string(Kind::kName);
            }
        },
        header);
}

bool rowTakesTouches(const TableRow& row) {
    return std::visit(
        Overloaded{
            [](const OSTLabelAndSeparatorTableViewCell& cell) { return cell.takesTouches(); },
            [](const CustomTableViewCell& cell) { return cell.takesTouches; },
            [](const OSTTwoLabelAndSeparatorTableViewCell&) { return true; },
            [](const OSTSelectableLabelAndSeparatorTableViewCell&) { return true; },
            [](const OSTSelectableTwoLabelTableViewCell& cell) { return cell.userInteractionEnabled; },
            [](const OSTSingleButtonTableViewCell&) { return true; },
            [](const OSTTitleAndSubtitleTableViewCell&) { return true; },
            [](const OSTSpecialInstructionsTableViewCell&) { return true; },
        },
        row.cell);
}

}  // namespace ost
