#include "TourJourney.h"

namespace ost {

namespace {

constexpr const char* kSignIn = "OSTLoginTableViewController";

bool showsScreen(const UiState& state, const std::string& name) {
    return state.screen && state.screen->screen == name;
}

}  // namespace

std::vector<TourStep> TourJourney::steps() {
    std::vector<TourStep> steps;
    steps.push_back({"signin",
                     {},
                     [](const UiState& state) { return showsScreen(state, kSignIn); },
                     "the sign-in screen"});
    steps.push_back({"signin-filled",
                     {UiEvent::typeText("usernameTextField", "liora.castellan"),
                      UiEvent::typeText("passwordTextField", "harbour-lights")},
                     nullptr,
                     {}});
    return steps;
}

}  // namespace ost
