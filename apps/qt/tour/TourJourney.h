#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/UiEvent.h"
#include "ui/UiState.h"

namespace ost {

// One step of the guest journey the tour walks: what the guest does (in order), what must be on
// screen before the picture is taken, and the picture's name ("signin" -> "01-signin.png").
struct TourStep {
    std::string name;
    std::vector<UiEvent> events;
    std::function<bool(const UiState&)> shown;  // none: whatever settles
    std::string waitingFor;                     // what `shown` waits for, for the failure message
    std::function<void()> device{};             // what the device does first (a position), if anything
    // What the guest then presses on the window's keyboard, in order: a key by its name in angle
    // brackets ("<Tab>", "<Return>"), or text typed a character at a time.
    std::vector<std::string> keys{};
    // The window's size in points for this step alone (a small phone), when not the usual one.
    struct WindowSize {
        int width = 0;
        int height = 0;
    };
    std::optional<WindowSize> windowSize{};
    // Once the screen has settled, the wheel turned this many notches over the middle of the window
    // (positive: towards the end of the content), and turned back after the picture.
    int wheelNotches = 0;
};

// The guest's journey through every screen a guest can reach: signing in as the demo member, where
// the app flow leads, each stay feature, the side menu's pages, and the reservation search of a guest
// without an account. Built from one list per part of the stay, so a new screen is one more step in
// the list of its part.
class TourJourney {
  public:
    static std::vector<TourStep> steps();
    // A short journey through a screen of each kind, for the window's other sizes: the sign-in, the
    // check-in prompt with the service's room picture, a form, an alert, My Stay, the side menu and
    // the reservation list.
    static std::vector<TourStep> briefSteps();
};

}  // namespace ost
