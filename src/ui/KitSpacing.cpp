#include "KitSpacing.h"

#include <algorithm>

#include "Overloaded.h"

namespace ost {

namespace {

// Whether an element lies across a column (its whole width) or sits in a row beside others.
enum class Placement { acrossColumn, inRow };

void settle(UiElement& element, Placement placement);

void settleAll(std::vector<UiElement>& elements, Placement placement) {
    for (auto& child : elements) {
        settle(child, placement);
    }
}

double edgeAcross(Placement placement) {
    return placement == Placement::acrossColumn ? spacing::kEdge : 0;
}

void settleTable(Table& table) {
    // A row's content and a custom header's lie across the row.
    for (auto& section : table.sections) {
        for (auto& row : section.rows) {
            if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                settleAll(custom->content, Placement::acrossColumn);
            }
        }
        for (auto* view : {&section.header, &section.footer}) {
            if (!*view) {
                continue;
            }
            if (auto* custom = std::get_if<CustomHeaderView>(&**view)) {
                settleAll(custom->content, Placement::acrossColumn);
            }
        }
    }
}

void settle(UiElement& element, Placement placement) {
    double edge = edgeAcross(placement);
    std::visit(
        Overloaded{[&](Stack& stack) {
                       if (stack.axis == Axis::horizontal) {
                           stack.spacing = std::max(stack.spacing, spacing::kHeading);
                           element.sideMargin = edge;
                           settleAll(stack.children, Placement::inRow);
                       } else {
                           settleAll(stack.children, placement);
                       }
                   },
                   [&](Panel& panel) { settleAll(panel.children, placement); },
                   [&](Placeholder& area) { settleAll(area.content, placement); },
                   [&](Table& table) { settleTable(table); },
                   [&](Grid&) { element.sideMargin = spacing::kGroup; },
                   [&](Button& button) {
                       // A plain button is a word or a picture that sits where it is put.
                       element.sideMargin = button.style == ButtonStyle::plain ? 0 : edge;
                   },
                   [&](Label&) { element.sideMargin = edge; }, [&](TextField&) { element.sideMargin = edge; },
                   [&](TextView&) { element.sideMargin = edge; },
                   [&](SegmentedControl&) { element.sideMargin = edge; },
                   [&](Stepper&) { element.sideMargin = edge; }, [&](Switch&) { element.sideMargin = edge; },
                   [&](RichText&) { element.sideMargin = edge; }, [](Image&) {}, [](Picker&) {},
                   [](SearchBar&) {}, [](Map&) {}, [](Barcode&) {}},
        element.payload);
}

void settleBodyColumn(Stack& column) {
    if (column.axis != Axis::vertical || column.children.empty()) {
        return;
    }
    if (column.children.front().as<Label>() != nullptr) {
        column.topPadding = std::max(column.topPadding, spacing::kHeading);
    }
    if (column.children.back().as<Button>() != nullptr) {
        column.bottomPadding = std::max(column.bottomPadding, spacing::kEdge);
    }
}

}  // namespace

void ost_settleSpacing(UiElement& body) {
    settle(body, Placement::acrossColumn);
    if (auto* column = body.as<Stack>()) {
        settleBodyColumn(*column);
    }
}

}  // namespace ost
