#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/UiElement.h"

namespace ost {

// What a screen reader says for a control that shows no words of its own, and which label a sighted
// guest reads as its caption: the nearest earlier sibling that is a label, or the first label inside
// the nearest earlier sibling stack (a row's title over its description). Pictures, plain areas and
// other controls without words may stand between; a control with words of its own may not.
struct SpokenCaption {
    std::string text{};
    // The caption's index among the siblings when the caption is a sibling label itself.
    std::optional<std::size_t> labelIndex{};
};

// Whether an element shows no words that could name it: a switch, a stepper, a text view, a picker,
// a picture-only button, a text field without a placeholder.
bool ost_showsNoWords(const UiElement& element);

// The caption of siblings[index]; empty text when nothing before it says anything.
SpokenCaption ost_spokenCaption(const std::vector<UiElement>& siblings, std::size_t index);

}  // namespace ost
