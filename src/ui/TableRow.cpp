#include "TableRow.h"

#include "UiElement.h"

namespace ost {

std::string cellName(const TableCell& cell) {
    return std::visit(
        [](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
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
    if (auto* label = std::get_if<OSTLabelAndSeparatorTableViewCell>(&row.cell)) {
        return label->takesTouches();
    }
    if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
        return custom->takesTouches;
    }
    return true;
}

}  // namespace ost
