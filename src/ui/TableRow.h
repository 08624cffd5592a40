#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CustomHeaderView.h"
#include "CustomTableViewCell.h"
#include "IndexPath.h"
#include "OSTImageLabelAndSeparatorHeaderCell.h"
#include "OSTLabelAndSeparatorHeaderCell.h"
#include "OSTLabelAndSeparatorTableViewCell.h"
#include "OSTSelectableLabelAndSeparatorTableViewCell.h"
#include "OSTSelectableTwoLabelTableViewCell.h"
#include "OSTSeparatorHeaderCell.h"
#include "OSTSingleButtonTableViewCell.h"
#include "OSTSpecialInstructionsTableViewCell.h"
#include "OSTTitleAndSubtitleTableViewCell.h"
#include "OSTTwoLabelAndSeparatorHeaderCell.h"
#include "OSTTwoLabelAndSeparatorTableViewCell.h"

namespace ost {

// What a row shows: one of the shared cells, or a screen's own cell.
using TableCell =
    std::variant<OSTLabelAndSeparatorTableViewCell, OSTTwoLabelAndSeparatorTableViewCell,
                 OSTSelectableLabelAndSeparatorTableViewCell, OSTSelectableTwoLabelTableViewCell,
                 OSTSingleButtonTableViewCell, OSTTitleAndSubtitleTableViewCell,
                 OSTSpecialInstructionsTableViewCell, CustomTableViewCell>;

// What a section header or footer shows: one of the shared header views, or a screen's own.
using TableHeaderView =
    std::variant<OSTSeparatorHeaderCell, OSTLabelAndSeparatorHeaderCell, OSTImageLabelAndSeparatorHeaderCell,
                 OSTTwoLabelAndSeparatorHeaderCell, CustomHeaderView>;

// Row height that sizes the row to its content.
inline constexpr double kAutomaticRowHeight = -1;
// Header and footer height that shows nothing (a zero height would get the platform's default gap).
inline constexpr double kNoHeaderHeight = 0.01;

struct TableRow {
    TableCell cell{};
    std::optional<double> height{};  // none: the table's row height
    std::string
        accessoryImageName{};         // an image at the row's right edge ("SmallArrow-Right"), empty for none
    std::string accessibilityName{};  // what a screen reader says for the row (KitAccessibility.h)

    TableRow() = default;
    template <class Cell>
    requires std::is_constructible_v<TableCell, Cell> TableRow(Cell c)
        : cell(std::move(c)) {}  // NOLINT: rows are written as their cells
};

struct TableSection {
    std::optional<TableHeaderView> header{};
    double headerHeight = kNoHeaderHeight;
    std::vector<TableRow> rows{};
    std::optional<TableHeaderView> footer{};
    double footerHeight = kNoHeaderHeight;
};

// The registered name of a cell or header view kind (also its layout resource and reuse identifier).
std::string cellName(const TableCell& cell);
std::string headerName(const TableHeaderView& header);

// False for rows that ignore touches: the "No Results" row and screen cells that say so.
bool rowTakesTouches(const TableRow& row);

}  // namespace ost
