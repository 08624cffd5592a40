/*
 * Answers two small questions about a snapshot: which alert, if any, lies on top, and what a
 * transition is called in text.
 */
#include "UiState.h"

namespace ost {

// The emptiness test must come first, since back() on an empty vector is undefined. An alert
// beneath a modal screen gives null, because the last entry then holds a ScreenState.
const AlertState* UiState::alertOnTop() const& {
    return presented.empty() ? nullptr : std::get_if<AlertState>(&presented.back().content);
}

std::string_view transitionName(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::setRoot:
            return "set root";
        case TransitionKind::crossDissolve:
            return "cross-dissolve";
        case TransitionKind::push:
            return "push";
        case TransitionKind::pop:
            return "pop";
        case TransitionKind::present:
            return "present";
        case TransitionKind::dismiss:
            return "dismiss";
        case TransitionKind::replaceTop:
            return "replace top";
        case TransitionKind::openMenu:
            return "open menu";
        case TransitionKind::closeMenu:
            return "close menu";
    }
    return "?";
}

}  // namespace ost
