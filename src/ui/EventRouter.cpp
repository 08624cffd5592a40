#include "EventRouter.h"

#include <algorithm>

#include "NavigationController.h"
#include "Overloaded.h"
#include "TableView.h"

namespace ost {

namespace {

// Where a matching element sits.
struct Hit {
    // The screen whose own body holds the element, which may be a child of the one in front. Not
    // owned.
    ViewController* owner = nullptr;
    // A copy, so it outlives the searched body; writing to it would change nothing that the screen
    // keeps.
    UiElement element;
    // Stays empty, like the row, for an element that sits outside a table row.
    std::string tableId;
    std::optional<IndexPath> row;
};

bool kindAccepts(UiEventKind event, UiElementKind element) {
    switch (event) {
        case UiEventKind::tap:
            return true;
        case UiEventKind::typeText:
            return element == UiElementKind::textField || element == UiElementKind::textView ||
                   element == UiElementKind::searchBar;
        case UiEventKind::toggleSwitch:
            return element == UiElementKind::switchControl;
        case UiEventKind::selectRow:
            return element == UiElementKind::table || element == UiElementKind::grid;
        case UiEventKind::pickRow:
            return element == UiElementKind::picker;
        case UiEventKind::step:
            return element == UiElementKind::stepper;
        case UiEventKind::pickSegment:
            return element == UiElementKind::segmentedControl;
        case UiEventKind::followLink:
            return element == UiElementKind::richText;
        case UiEventKind::cancelSearch:
            return element == UiElementKind::searchBar;
        case UiEventKind::tapBarButton:  // bar buttons and alerts are not elements of a body
        case UiEventKind::chooseAlertAction:
        case UiEventKind::openMenu:
        case UiEventKind::closeMenu:
        case UiEventKind::cancelProgressHUD:
            return false;
    }
    return false;
}

// The controls of the shared cells, as events address them.
std::optional<UiElement> sharedCellControl(const TableCell& cell) {
    using Control = std::optional<UiElement>;
    // Naming each cell type, even those without a control, means that a newly added type has to be
    // decided on here before the code compiles.
    return std::visit(
        Overloaded{
            [](const OSTSingleButtonTableViewCell& button) -> Control {
                // The id is fixed per cell type, so several rows can hold controls with the same
                // id. The event's row is what tells them apart.
                return UiElement(std::string(OSTSingleButtonTableViewCell::kButtonId), Button{button.title});
            },
            [](const OSTSelectableTwoLabelTableViewCell& selectable) -> Control {
                Button button;
                // Carrying the flag over lets tap() refuse the touch as disabled; without it the
                // tap would look like one on a live button.
                button.enabled = selectable.userInteractionEnabled;
                return UiElement(std::string(OSTSelectableTwoLabelTableViewCell::kButtonId), button);
            },
            [](const OSTSpecialInstructionsTableViewCell& instructions) -> Control {
                return UiElement(std::string(OSTSpecialInstructionsTableViewCell::kTextViewId),
                                 TextView{instructions.text});
            },
            [](const OSTLabelAndSeparatorTableViewCell&) -> Control { return std::nullopt; },
            [](const OSTTwoLabelAndSeparatorTableViewCell&) -> Control { return std::nullopt; },
            [](const OSTSelectableLabelAndSeparatorTableViewCell&) -> Control { return std::nullopt; },
            [](const OSTTitleAndSubtitleTableViewCell&) -> Control { return std::nullopt; },
            [](const CustomTableViewCell&) -> Control { return std::nullopt; },  // its content is searched
        },
        cell);
}

class Finder {
  public:
    explicit Finder(const UiEvent& event) : event_(event) {}

    // The body lives only for this call, which is why a hit copies its element. Table id and row
    // start empty even for a child screen whose placeholder sits in a row, because its elements
    // are addressed on their own.
    std::optional<Hit> inScreen(ViewController& screen) {
        UiElement body = screen.body();
        return inElement(body, screen, {}, {});
    }

  private:
    bool matches(const UiElement& element, const std::string& tableId,
                 const std::optional<IndexPath>& row) const {
        if (!kindAccepts(event_.kind, element.kind())) {
            return false;
        }
        if (event_.kind == UiEventKind::selectRow && event_.target.empty()) {
            return true;  // the first table or grid in front
        }
        // An element without an id cannot be addressed, so an empty target must not match it by
        // accident.
        if (element.id.empty() || element.id != event_.target) {
            return false;
        }
        if (event_.kind == UiEventKind::selectRow) {
            return true;  // the event's row is the one to select, not where the table sits
        }
        // An event without a row takes the first match in whatever row it sits. With a row given,
        // an element outside a table fails as well, since its empty row differs from any path.
        if (event_.row && row != event_.row) {
            return false;
        }
        return event_.table.empty() || event_.table == tableId;
    }

    std::optional<Hit> inList(const std::vector<UiElement>& elements, ViewController& owner,
                              const std::string& tableId, const std::optional<IndexPath>& row) {
        for (const auto& child : elements) {
            if (auto hit = inElement(child, owner, tableId, row)) {
                return hit;
            }
        }
        return std::nullopt;
    }

    // The element is tested before what it contains, and the first match ends the search. With
    // duplicate ids, the one that comes first in body order gets the event.
    std::optional<Hit> inElement(const UiElement& element, ViewController& owner, const std::string& tableId,
                                 const std::optional<IndexPath>& row) {
        if (matches(element, tableId, row)) {
            return Hit{&owner, element, tableId, row};
        }
        if (element.as<Placeholder>() != nullptr) {
            // A placeholder's screens are searched themselves, so their hits name them as owners.
            for (ViewController* child : owner.childViewControllersIn(element.id)) {
                if (auto hit = inScreen(*child)) {
                    return hit;
                }
            }
            return std::nullopt;
        }
        // An element with a child list is finished here, so the row search below is reached only
        // by elements without one.
        if (auto* children = childElements(element)) {
            return inList(*children, owner, tableId, row);
        }
        // Controls found in a row take this table's id and their own path with them; keptRow() and
        // tap() later use both to find the row again.
        if (auto* table = element.as<Table>()) {
            for (std::size_t s = 0; s < table->sections.size(); ++s) {
                const auto& rows = table->sections[s].rows;
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    // Positions count from zero, so the second row of the first section is {0, 1}.
                    IndexPath path{static_cast<int>(s), static_cast<int>(r)};
                    if (auto control = sharedCellControl(rows[r].cell)) {
                        if (auto hit = inElement(*control, owner, element.id, path)) {
                            return hit;
                        }
                    } else if (auto* custom = std::get_if<CustomTableViewCell>(&rows[r].cell)) {
                        if (auto hit = inList(custom->content, owner, element.id, path)) {
                            return hit;
                        }
                    }
                }
            }
        }
        return std::nullopt;
    }

    const UiEvent& event_;
};

// The kept row the hit sits in, when its screen keeps that table.
TableRow* keptRow(const Hit& hit) {
    // Null when the hit is not in a row, when the owner keeps no such table, or when the table
    // gives no row for the path. Callers then skip the in-place write and still call the hook.
    if (!hit.row) {
        return nullptr;
    }
    TableView* table = hit.owner->retainedTable(hit.tableId);
    return table != nullptr ? table->rowAt(*hit.row) : nullptr;
}

// The element in a kept row that an event changes in place (custom cells' controls).
UiElement* keptControl(TableRow* row, const std::string& id) {
    // Yields a pointer into the kept row, so use it before calling a hook, which may change the
    // table. Shared cells give null here; typeText() handles the one whose text it stores.
    if (row == nullptr) {
        return nullptr;
    }
    if (auto* custom = std::get_if<CustomTableViewCell>(&row->cell)) {
        for (auto& element : custom->content) {
            if (auto* found = findElement(element, id)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Null when the control is missing or holds another payload type, which lets typeText() try one
// type after another.
template <class P>
P* keptPayload(TableRow* row, const std::string& id) {
    UiElement* element = keptControl(row, id);
    return element != nullptr ? element->as<P>() : nullptr;
}

// The table or grid itself is the target, so its id goes into the id field and the table id stays
// empty, unlike for a control in a row. An event without a row falls back to a default-built path,
// which must pass the same range checks.
UiEventResult selectRow(const Hit& hit, const UiEvent& event) {
    IndexPath path = event.row.value_or(IndexPath{});
    EventTarget target{hit.element.id, {}, path};
    if (auto* grid = hit.element.as<Grid>()) {
        // A grid has a single section. With 6 tiles, rows 0 to 5 are accepted and row 6 is an
        // unknown target.
        if (path.section != 0 || path.row < 0 || path.row >= static_cast<int>(grid->tiles.size())) {
            return UiEventResult::unknownTarget;
        }
        hit.owner->rowSelected(target, path);
        return UiEventResult::handled;
    }
    // Needs no null test: kindAccepts() admits only tables and grids for this event, and grids
    // have returned by now.
    const auto& table = *hit.element.as<Table>();
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (path.section < 0 || path.section >= static_cast<int>(table.sections.size())) {
        return UiEventResult::unknownTarget;
    }
    const auto& rows = table.sections[static_cast<std::size_t>(path.section)].rows;
    if (path.row < 0 || path.row >= static_cast<int>(rows.size())) {
        return UiEventResult::unknownTarget;
    }
    // Tested after the ranges, so a missing row is reported as unknown and an existing one that
    // cannot be selected as refused.
    if (!table.allowsSelection || !rowTakesTouches(rows[static_cast<std::size_t>(path.row)])) {
        return UiEventResult::refusedBecause(RefusalReason::rowTakesNoTouches);
    }
    hit.owner->rowSelected(target, path);
    return UiEventResult::handled;
}

UiEventResult tap(Hit& hit, const EventTarget& target) {
    if (auto* button = hit.element.as<Button>(); button != nullptr && !button->enabled) {
        return UiEventResult::refusedBecause(RefusalReason::controlDisabled);
    }
    // A row's control: the action its table keeps beside the row, else the screen's tap hook.
    if (TableView* table = hit.row ? hit.owner->retainedTable(hit.tableId) : nullptr) {
        if (table->runTapAction(*hit.row, target.id)) {
            return UiEventResult::handled;
        }
        // Comes second, so an action kept for the row wins over the selection. When
        // toggleSelection() returns false, the tap goes on to the screen's hook.
        if (target.id == OSTSelectableTwoLabelTableViewCell::kButtonId && table->toggleSelection(*hit.row)) {
            return UiEventResult::handled;
        }
    }
    hit.owner->tap(target);
    return UiEventResult::handled;
}

UiEventResult typeText(const Hit& hit, const EventTarget& target, const UiEvent& event) {
    if (auto* field = hit.element.as<TextField>(); field != nullptr && !field->enabled) {
        return UiEventResult::refusedBecause(RefusalReason::controlDisabled);
    }
    if (auto* view = hit.element.as<TextView>(); view != nullptr && !view->editable) {
        return UiEventResult::refusedBecause(RefusalReason::controlDisabled);
    }
    // A field outside a kept row skips this block, and its owner learns of the text only through
    // the hook below.
    if (TableRow* kept = keptRow(hit)) {
        // This shared cell holds its text directly, not in a child element, so keptPayload() would
        // not find it.
        if (auto* instructions = std::get_if<OSTSpecialInstructionsTableViewCell>(&kept->cell)) {
            instructions->text = event.text;
        } else if (auto* field = keptPayload<TextField>(kept, target.id)) {
            field->text = event.text;
        } else if (auto* view = keptPayload<TextView>(kept, target.id)) {
            view->text = event.text;
        } else if (auto* search = keptPayload<SearchBar>(kept, target.id)) {
            search->text = event.text;
        }
    }
    if (hit.element.kind() == UiElementKind::searchBar) {
        hit.owner->searchTextChanged(target, event.text);
    } else {
        hit.owner->textChanged(target, event.text);
    }
    return UiEventResult::handled;
}

}  // namespace

UiEventResult EventRouter::deliver(ViewController& front, const UiEvent& event) {
    Finder finder(event);
    std::optional<Hit> found = finder.inScreen(front);
    if (!found) {
        return UiEventResult::unknownTarget;
    }
    Hit& hit = *found;
    EventTarget target{hit.element.id, hit.tableId, hit.row};
    switch (event.kind) {
        case UiEventKind::tap:
            return tap(hit, target);
        case UiEventKind::typeText:
            return typeText(hit, target, event);
        case UiEventKind::selectRow:
            return selectRow(hit, event);
        case UiEventKind::toggleSwitch: {
            if (!hit.element.as<Switch>()->enabled) {
                return UiEventResult::refusedBecause(RefusalReason::controlDisabled);
            }
            if (auto* kept = keptPayload<Switch>(keptRow(hit), target.id)) {
                kept->on = event.on;
            }
            hit.owner->switchToggled(target, event.on);
            return UiEventResult::handled;
        }
        case UiEventKind::pickRow: {
            const auto& picker = *hit.element.as<Picker>();
            if (event.index < 0 || event.index >= static_cast<int>(picker.rows.size())) {
                return UiEventResult::unknownTarget;
            }
            if (auto* kept = keptPayload<Picker>(keptRow(hit), target.id)) {
                kept->selectedRow = event.index;
            }
            hit.owner->pickerRowPicked(target, event.index);
            return UiEventResult::handled;
        }
        case UiEventKind::step: {
            const auto& stepper = *hit.element.as<Stepper>();
            int direction = event.index > 0 ? 1 : (event.index < 0 ? -1 : 0);
            int value =
                std::clamp(stepper.value + direction * stepper.step, stepper.minimum, stepper.maximum);
            if (value == stepper.value) {
                return UiEventResult::refusedBecause(RefusalReason::stepperAtBound);
            }
            if (auto* kept = keptPayload<Stepper>(keptRow(hit), target.id)) {
                kept->value = value;
            }
            hit.owner->stepperChanged(target, value);
            return UiEventResult::handled;
        }
        case UiEventKind::pickSegment: {
            const auto& control = *hit.element.as<SegmentedControl>();
            if (event.index < 0 || event.index >= static_cast<int>(control.segments.size())) {
                return UiEventResult::unknownTarget;
            }
            if (auto* kept = keptPayload<SegmentedControl>(keptRow(hit), target.id)) {
                kept->selectedSegment = event.index;
            }
            hit.owner->segmentChanged(target, event.index);
            return UiEventResult::handled;
        }
        case UiEventKind::followLink:
            if (!hit.owner->linkFollowed(target, event.text)) {
                return UiEventResult::declined;
            }
            // The screen let the link through: what a web view does with it.
            hit.owner->inPlacePages().follow(target.id, *hit.element.as<RichText>(), event.text);
            return UiEventResult::handled;
        case UiEventKind::cancelSearch:
            hit.owner->searchCancelled(target);
            return UiEventResult::handled;
        case UiEventKind::tapBarButton:  // the window routes these itself
        case UiEventKind::chooseAlertAction:
        case UiEventKind::openMenu:
        case UiEventKind::closeMenu:
        case UiEventKind::cancelProgressHUD:
            return UiEventResult::unknownTarget;
    }
    return UiEventResult::unknownTarget;
}

UiEventResult EventRouter::deliverBarButton(ViewController& shown, const UiEvent& event) {
    NavigationController* navigation = shown.navigationController();
    // Under a hidden bar no button can be hit, even when the top screen has an item with that id.
    if (navigation != nullptr && navigation->navigationBar().hidden) {
        return UiEventResult::unknownTarget;
    }
    // The items come from the stack's top screen; without a stack, or with an empty one, from the
    // shown screen itself.
    ViewController& top = navigation != nullptr && navigation->topViewController() != nullptr
                              ? *navigation->topViewController()
                              : shown;
    const NavigationItem& item = top.navigationItem();
    // Left items are tried first, so an id used on both sides goes to the left button.
    for (const auto* items : {&item.leftBarButtonItems, &item.rightBarButtonItems}) {
        for (const auto& button : *items) {
            if (button.id != event.target) {
                continue;
            }
            if (button.handler) {
                auto handler = button.handler;  // the handler may replace the bar's buttons
                handler();
            } else {
                top.barButtonTapped(button.id);
            }
            return UiEventResult::handled;
        }
    }
    // There must be a screen to go back to, the top screen must not hide the button, and no left
    // item may take its place. The button is tried after the items, so a right item with the same
    // id wins.
    bool backButtonShown = navigation != nullptr && navigation->viewControllers().size() > 1 &&
                           !item.hidesBackButton && item.leftBarButtonItems.empty();
    if (backButtonShown && event.target == kBackButtonId) {
        navigation->popViewControllerAnimated(true);
        return UiEventResult::handled;
    }
    return UiEventResult::unknownTarget;
}

}  // namespace ost
