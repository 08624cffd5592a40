#pragma once

// What the guest can do, as a front end reports it to Window::dispatch. Events go to the screen in
// front: the top modal screen, else the side menu while it is open, else the visible screen of the
// root's stack (bar button taps go to the front-most screen with a navigation bar). Under the progress
// HUD every event is refused; under an alert every event but the choice of one of its actions is.

#include <optional>
#include <string>

#include "IndexPath.h"

namespace ost {

enum class UiEventKind {
    tap,                // target: element id (button, or any element with an id); `row` for a row's control
    typeText,           // target: text field, text view or search bar; `text`: its whole new text
    toggleSwitch,       // target: switch; `on`: its new state
    selectRow,          // target: table or grid id (empty: the first in front); `row`: the row (grids:
                        // section 0, tile index)
    tapBarButton,       // target: bar button id ("backButton" for the stack's back button)
    chooseAlertAction,  // target: the action's title, or empty with `index` its position from 0
    pickRow,            // target: picker; `index`: the row
    step,               // target: stepper; `index`: +1 or -1
    pickSegment,        // target: segmented control; `index`: the segment
    followLink,         // target: rich text; `text`: the address
    cancelSearch,       // target: search bar (its cancel button)
    openMenu,           // no target: slide the top screen left to show the side menu
    closeMenu,          // no target: slide it back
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
    static UiEvent chooseAlertAction(std::string title);
    static UiEvent chooseAlertActionAt(int index);
    static UiEvent pickRow(std::string pickerId, int row);
    static UiEvent step(std::string stepperId, int direction);
    static UiEvent pickSegment(std::string controlId, int index);
    static UiEvent followLink(std::string richTextId, std::string address);
    static UiEvent cancelSearch(std::string searchBarId);
    static UiEvent openMenu();
    static UiEvent closeMenu();
};

enum class UiEventResult {
    handled,        // delivered (a followed link: the front end may load it)
    declined,       // followLink only: the screen took care of the link; do not load it
    refused,        // not accepted: HUD, alert, disabled control, row that takes no touches, stepper at
                    // its bound, menu already in that position
    unknownTarget,  // nothing with that id (or row, index, action) in front
};

std::string_view resultName(UiEventResult result);

}  // namespace ost
