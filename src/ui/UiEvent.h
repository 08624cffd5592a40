#pragma once

// What the guest can do, as a front end reports it to Window::dispatch. Events go to the screen in
// front: the top modal screen, else the side menu while it is open, else the visible screen of the
// root's stack (bar button taps go to the front-most screen with a navigation bar). Under the progress
// HUD every event is refused; under an alert every event but the choice of one of its actions is.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "IndexPath.h"

namespace ost {

enum class UiEventKind {
    tap,                // target: element id (button, or any element with an id); `row` for a row's control
    typeText,           // target: text field, text view or search bar; `text`: its whole new text
    toggleSwitch,       // target: switch; `on`: its new state
    selectRow,          // target: table or grid id (empty: the first in front); `row`: the row (grids:
                        // section 0, tile index)
    tapBarButton,       // target: bar button id ("backButton" for the stack's back button)
    chooseAlertAction,  // target: the action's id or its title, or empty with `index` its position from 0
    pickRow,            // target: picker; `index`: the row
    step,               // target: stepper; `index`: +1 or -1
    pickSegment,        // target: segmented control; `index`: the segment
    followLink,         // target: rich text; `text`: the address
    cancelSearch,       // target: search bar (its cancel button)
    openMenu,           // no target: slide the top screen left to show the side menu
    closeMenu,          // no target: slide it back
    cancelProgressHUD,  // no target: the HUD's Cancel, offered while UiState::progressHUDWaiting is set
};

struct UiEvent {
    UiEventKind kind = UiEventKind::tap;
    std::string target{};
    // For a control inside a table row: the table's id (may be left empty when the screen has one
    // table with that control) and the row. Without a row, the first control with that id counts.
    std::string table{};
    std::optional<IndexPath> row{};
    std::string text{};
    bool on = false;
    int index = 0;

    static UiEvent tap(std::string id, std::optional<IndexPath> row = {});
    static UiEvent typeText(std::string id, std::string text, std::optional<IndexPath> row = {});
    static UiEvent toggleSwitch(std::string id, bool on, std::optional<IndexPath> row = {});
    static UiEvent selectRow(std::string tableId, IndexPath path);
    static UiEvent tapBarButton(std::string id);
    static UiEvent chooseAlertAction(std::string idOrTitle);
    static UiEvent chooseAlertActionAt(int index);
    static UiEvent pickRow(std::string pickerId, int row);
    static UiEvent step(std::string stepperId, int direction);
    static UiEvent pickSegment(std::string controlId, int index);
    static UiEvent followLink(std::string richTextId, std::string address);
    static UiEvent cancelSearch(std::string searchBarId);
    static UiEvent openMenu();
    static UiEvent closeMenu();
    static UiEvent cancelProgressHUD();
};

enum class UiEventOutcome {
    handled,        // delivered (a followed link: the kit opened it, a local page in place, else through the
                    // system)
    declined,       // followLink only: the screen took care of the link itself
    refused,        // not accepted, for the result's `reason`
    unknownTarget,  // nothing with that id (or row, index, action) in front
};

// Why an event was refused, so front ends say it without working it out again.
enum class RefusalReason {
    none,               // not refused
    progressHUD,        // the progress HUD is shown
    alertShown,         // an alert or action sheet is on top
    controlDisabled,    // a disabled button, switch or text field, or a read-only text view
    rowTakesNoTouches,  // a row that takes no touches, or a table that allows no selection
    stepperAtBound,     // the stepper is at its minimum or maximum
    menuAlreadyOpen,    // openMenu while the side menu is open
    menuAlreadyClosed,  // closeMenu while it is closed
    menuCovered,        // a modal screen covers the side-menu container
};

// What Window::dispatch made of an event. Results compare by outcome, so
// `dispatch(event) == UiEventResult::refused` holds whatever the reason; `reason` says it.
struct UiEventResult {
    UiEventOutcome outcome = UiEventOutcome::handled;
    RefusalReason reason = RefusalReason::none;

    static const UiEventResult handled;
    static const UiEventResult declined;
    static const UiEventResult refused;  // with no particular reason; front ends get one from dispatch
    static const UiEventResult unknownTarget;
    static constexpr UiEventResult refusedBecause(RefusalReason why) {
        return {UiEventOutcome::refused, why};
    }

    friend constexpr bool operator==(const UiEventResult& a, const UiEventResult& b) {
        return a.outcome == b.outcome;
    }
};

inline constexpr UiEventResult UiEventResult::handled{UiEventOutcome::handled};
inline constexpr UiEventResult UiEventResult::declined{UiEventOutcome::declined};
inline constexpr UiEventResult UiEventResult::refused{UiEventOutcome::refused};
inline constexpr UiEventResult UiEventResult::unknownTarget{UiEventOutcome::unknownTarget};

std::string_view resultName(UiEventResult result);
// "refused while the progress HUD is shown", "refused: the control is disabled", ...
std::string_view refusalText(RefusalReason reason);
// For test failure messages: "handled", "refused (the stepper is at its bound)".
std::ostream& operator<<(std::ostream& out, const UiEventResult& result);

}  // namespace ost
