#include "UiEvent.h"

#include <ostream>

namespace ost {

namespace {
// Sets the two fields shared by the kinds, with an empty target for the menu events. No factory
// here sets `table`: a caller that must tell two tables apart assigns it on the returned event.
UiEvent make(UiEventKind kind, std::string target) {
    UiEvent event;
    event.kind = kind;
    event.target = std::move(target);
    return event;
}
}  // namespace

UiEvent UiEvent::tap(std::string id, std::optional<IndexPath> row) {
    auto event = make(UiEventKind::tap, std::move(id));
    event.row = row;
    return event;
}

UiEvent UiEvent::typeText(std::string id, std::string text, std::optional<IndexPath> row) {
    auto event = make(UiEventKind::typeText, std::move(id));
    event.text = std::move(text);
    event.row = row;
    return event;
}

UiEvent UiEvent::toggleSwitch(std::string id, bool on, std::optional<IndexPath> row) {
    auto event = make(UiEventKind::toggleSwitch, std::move(id));
    event.on = on;
    event.row = row;
    return event;
}

UiEvent UiEvent::selectRow(std::string tableId, IndexPath path) {
    auto event = make(UiEventKind::selectRow, std::move(tableId));
    event.row = path;
    return event;
}

UiEvent UiEvent::tapBarButton(std::string id) {
    return make(UiEventKind::tapBarButton, std::move(id));
}

UiEvent UiEvent::chooseAlertAction(std::string idOrTitle) {
    auto event = make(UiEventKind::chooseAlertAction, std::move(idOrTitle));
    event.index = -1;
    return event;
}

// Counterpart of chooseAlertAction: the empty target says that `index`, counted from 0, makes the
// choice.
UiEvent UiEvent::chooseAlertActionAt(int index) {
    auto event = make(UiEventKind::chooseAlertAction, {});
    event.index = index;
    return event;
}

UiEvent UiEvent::pickRow(std::string pickerId, int row) {
    auto event = make(UiEventKind::pickRow, std::move(pickerId));
    event.index = row;
    return event;
}

// `direction` is a sign, not an amount: +1 on a stepper whose step is 5 asks for a move of 5.
UiEvent UiEvent::step(std::string stepperId, int direction) {
    auto event = make(UiEventKind::step, std::move(stepperId));
    event.index = direction;
    return event;
}

UiEvent UiEvent::pickSegment(std::string controlId, int index) {
    auto event = make(UiEventKind::pickSegment, std::move(controlId));
    event.index = index;
    return event;
}

UiEvent UiEvent::followLink(std::string richTextId, std::string address) {
    auto event = make(UiEventKind::followLink, std::move(richTextId));
    event.text = std::move(address);
    return event;
}

UiEvent UiEvent::cancelSearch(std::string searchBarId) {
    return make(UiEventKind::cancelSearch, std::move(searchBarId));
}

UiEvent UiEvent::openMenu() {
    return make(UiEventKind::openMenu, {});
}

UiEvent UiEvent::closeMenu() {
    return make(UiEventKind::closeMenu, {});
}

// Looks at the outcome alone, so refusals for different reasons read the same. The views point at
// string literals and stay valid after the result is gone.
std::string_view resultName(UiEventResult result) {
    switch (result.outcome) {
        case UiEventOutcome::handled:
            return "handled";
        case UiEventOutcome::declined:
            return "declined";
        case UiEventOutcome::refused:
            return "refused";
        case UiEventOutcome::unknownTarget:
            return "unknown target";
    }
    // Reached by a value outside the enum. With no default case above, compilers can warn when a
    // new outcome lacks its phrase.
    return "?";
}

std::string_view refusalText(RefusalReason reason) {
    switch (reason) {
        case RefusalReason::none:
            return "refused";
        case RefusalReason::progressHUD:
            return "refused while the progress HUD is shown";
        case RefusalReason::alertShown:
            return "refused while an alert is shown";
        case RefusalReason::controlDisabled:
            return "refused: the control is disabled";
        case RefusalReason::rowTakesNoTouches:
            return "refused: that row takes no touches";
        case RefusalReason::stepperAtBound:
            return "refused: the stepper is at its bound";
        case RefusalReason::menuAlreadyOpen:
            return "refused: the menu is already open";
        case RefusalReason::menuAlreadyClosed:
            return "refused: the menu is already closed";
        case RefusalReason::menuCovered:
            return "refused: a screen covers the menu";
    }
    return "refused";
}

// Results that compare equal can print differently here, because equality ignores the reason.
std::ostream& operator<<(std::ostream& out, const UiEventResult& result) {
    out << resultName(result);
    if (result.reason != RefusalReason::none) {
        out << " (" << refusalText(result.reason) << ")";
    }
    return out;
}

}  // namespace ost
