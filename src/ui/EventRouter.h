#pragma once

#include "UiEvent.h"
#include "ViewController.h"

namespace ost {

// Delivers one event to the screen in front: finds the targeted element in the screen's body (and in
// its child screens' bodies, placeholders first-class), checks that the element accepts the event,
// updates kept table rows, and calls the owning screen's hook.
class EventRouter {
  public:
    static UiEventResult deliver(ViewController& front, const UiEvent& event);
    // Bar buttons of the navigation bar that `shown` sits under (or its own, outside a stack).
    static UiEventResult deliverBarButton(ViewController& shown, const UiEvent& event);
};

}  // namespace ost
