#include "UiEvent.h"

namespace ost {

namespace {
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

UiEvent UiEvent::chooseAlertAction(std::string title) {
    auto event = make(UiEventKind::chooseAlertAction, std::move(title));
    event.index = -1;
    return event;
}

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

std::string_view resultName(UiEventResult result) {
    switch (result) {
        case UiEventResult::handled:
            return "handled";
        case UiEventResult::declined:
            return "declined";
        case UiEventResult::refused:
            return "refused";
        case UiEventResult::unknownTarget:
            return "unknown target";
    }
    return "?";
}

}  // namespace ost
