#include "KitWidths.h"

#include <algorithm>

#include "Overloaded.h"

namespace ost {

namespace {

void settleTree(UiElement& element, ViewportSize size);

void settleEach(std::vector<UiElement>& elements, ViewportSize size) {
    for (auto& child : elements) {
        settleTree(child, size);
    }
}

// Whether an element takes what room a row gives it rather than keeping its own width.
bool widens(const UiElement& element) {
    return std::visit(Overloaded{[](const Stack& stack) { return stack.axis == Axis::vertical; },
                                 [](const Label&) { return true; }, [](const TextField&) { return true; },
                                 [](const SearchBar&) { return true; }, [](const TextView&) { return true; },
                                 [](const SegmentedControl&) { return true; },
                                 [](const RichText&) { return true; }, [](const Table&) { return true; },
                                 [](const Map&) { return true; }, [](const Panel&) { return true; },
                                 [](const Placeholder&) { return true; }, [](const Grid&) { return true; },
                                 [](const Barcode&) { return true; }, [](const Image&) { return false; },
                                 [](const Button&) { return false; }, [](const Switch&) { return false; },
                                 [](const Picker&) { return false; }, [](const Stepper&) { return false; }},
                      element.payload);
}

// An empty panel in a row only takes up room.
bool isSpacer(const UiElement& element) {
    const auto* panel = element.as<Panel>();
    return panel != nullptr && panel->children.empty();
}

// When a row has spacers they take what is left, and the other widening children keep the width of
// their content: a centred text between two spacers must not be cut to a third of the row when it is
// longer, as in another language.
void settleRow(std::vector<UiElement>& children) {
    bool hasSpacers = std::any_of(children.begin(), children.end(), isSpacer);
    for (auto& child : children) {
        if (!widens(child)) {
            child.rowWidth = RowWidth::natural;
        } else if (!hasSpacers || isSpacer(child)) {
            child.rowWidth = RowWidth::share;
        } else {
            child.rowWidth = RowWidth::upToRow;
        }
    }
}

// Caps an element that would otherwise be drawn wider than `width` in this window.
void capAt(UiElement& element, double width, ViewportSize size) {
    element.maxWidth = width > 0 && width < size.width ? width : 0;
}

void settleGrid(UiElement& element, Grid& grid, ViewportSize size) {
    GridMetrics metrics = ost_gridMetrics(size, grid.tiles.size(), grid.spacing);
    grid.columns = metrics.columns;
    grid.tileWidth = metrics.tileWidth;
    grid.tileHeight = metrics.tileHeight;
    capAt(element, metrics.width, size);
}

void settleTable(Table& table, ViewportSize size) {
    for (auto& section : table.sections) {
        for (auto& row : section.rows) {
            if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                settleEach(custom->content, size);
            }
        }
        for (auto* view : {&section.header, &section.footer}) {
            if (!*view) {
                continue;
            }
            if (auto* custom = std::get_if<CustomHeaderView>(&**view)) {
                settleEach(custom->content, size);
            }
        }
    }
}

// Rows and grids, wherever they are.
void settleTree(UiElement& element, ViewportSize size) {
    std::visit(Overloaded{[&](Stack& stack) {
                              if (stack.axis == Axis::horizontal) {
                                  settleRow(stack.children);
                              }
                              settleEach(stack.children, size);
                          },
                          [&](Panel& panel) { settleEach(panel.children, size); },
                          [&](Placeholder& area) { settleEach(area.content, size); },
                          [&](Table& table) { settleTable(table, size); },
                          [&](Grid& grid) { settleGrid(element, grid, size); }, [](Label&) {}, [](Image&) {},
                          [](Button&) {}, [](TextField&) {}, [](TextView&) {}, [](Switch&) {}, [](Picker&) {},
                          [](Stepper&) {}, [](SegmentedControl&) {}, [](SearchBar&) {}, [](RichText&) {},
                          [](Map&) {}, [](Barcode&) {}},
               element.payload);
}

// What keeps the window's width however wide it is: a picture behind the others, a map, a grid (which
// sizes itself), and the areas and columns that hold them, whose children are looked at instead.
bool keepsWindowWidth(const UiElement& element) {
    if (const auto* picture = element.as<Image>()) {
        return picture->role == ImageRole::backdrop;
    }
    return element.as<Map>() != nullptr || element.as<Grid>() != nullptr;
}

void capColumn(UiElement& element, double cap, ViewportSize size) {
    if (keepsWindowWidth(element)) {
        return;
    }
    if (auto* area = element.as<Placeholder>()) {
        for (auto& child : area->content) {
            capColumn(child, cap, size);
        }
        return;
    }
    auto* stack = element.as<Stack>();
    if (stack != nullptr && stack->axis == Axis::vertical) {
        for (auto& child : stack->children) {
            capColumn(child, cap, size);
        }
        return;
    }
    capAt(element, cap, size);
}

}  // namespace

void ost_settleWidths(UiElement& body, ViewportSize size) {
    settleTree(body, size);
    capColumn(body, ost_columnCap(size), size);
}

}  // namespace ost
