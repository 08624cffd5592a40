#include "ui/SpokenCaption.h"

#include <algorithm>

namespace ost {

namespace {

// The first label with words in a stack, depth first, in reading order.
const Label* firstLabelIn(const UiElement& element) {
    if (const auto* label = element.as<Label>(); label != nullptr && !label->text.empty()) {
        return label;
    }
    if (const auto* stack = element.as<Stack>()) {
        for (const UiElement& child : stack->children) {
            if (const Label* found = firstLabelIn(child)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool ost_showsNoWords(const UiElement& element) {
    if (const auto* button = element.as<Button>()) {
        return button->title.empty();
    }
    if (const auto* field = element.as<TextField>()) {
        return field->placeholder.empty();
    }
    return element.as<Switch>() != nullptr || element.as<Stepper>() != nullptr ||
           element.as<TextView>() != nullptr || element.as<Picker>() != nullptr;
}

SpokenCaption ost_spokenCaption(const std::vector<UiElement>& siblings, std::size_t index) {
    for (std::size_t i = std::min(index, siblings.size()); i-- > 0;) {
        const UiElement& sibling = siblings[i];
        if (const auto* label = sibling.as<Label>()) {
            if (!label->text.empty()) {
                return {label->text, i};
            }
        } else if (sibling.as<Stack>() != nullptr) {
            if (const Label* found = firstLabelIn(sibling)) {
                return {found->text, std::nullopt};
            }
        } else if (!ost_showsNoWords(sibling) && sibling.as<Image>() == nullptr &&
                   sibling.as<Panel>() == nullptr) {
            // A control with words of its own stands between: the words before it are its caption.
            break;
        }
    }
    return {};
}

}  // namespace ost
