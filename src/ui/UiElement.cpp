#include "UiElement.h"

#include <array>

namespace ost {

UiElement vstack(std::vector<UiElement> children, std::string id) {
    return UiElement(std::move(id), Stack{Axis::vertical, std::move(children)});
}

UiElement hstack(std::vector<UiElement> children, std::string id) {
    return UiElement(std::move(id), Stack{Axis::horizontal, std::move(children)});
}

UiElement label(std::string text, std::string id) {
    return UiElement(std::move(id), Label{std::move(text)});
}

UiElement placeholder(std::string id) {
    return UiElement(std::move(id), Placeholder{});
}

UiElement separatorView() {
    return UiElement(Panel{ost_tableCellSeparatorColor()});
}

Decoration ost_framedWhiteDecoration() {
    Decoration look;
    look.systemBorder = true;
    look.systemCornerRadius = true;
    look.backgroundColor = ost_whiteColor();
    return look;
}

std::string_view keyboardName(Keyboard keyboard) {
    switch (keyboard) {
        case Keyboard::standard:
            return "standard";
        case Keyboard::number:
            return "number";
        case Keyboard::email:
            return "email";
        case Keyboard::phone:
            return "phone";
    }
    return "standard";
}

std::string_view kindName(UiElementKind kind) {
    static constexpr std::array<std::string_view, std::variant_size_v<UiElement::Payload>> names = {
        "stack",     "label",    "image", "button",  "textfield", "textview",
        "switch",    "table",    "grid",  "picker",  "stepper",   "segments",
        "searchbar", "richtext", "map",   "barcode", "panel",     "placeholder",
    };
    return names.at(static_cast<std::size_t>(kind));
}

namespace {

template <class Element>
Element* findIn(Element& element, std::string_view id);

template <class Element, class List>
Element* findInList(List& elements, std::string_view id) {
    for (auto& child : elements) {
        if (auto* found = findIn<Element>(child, id)) {
            return found;
        }
    }
    return nullptr;
}

template <class Element>
Element* findIn(Element& element, std::string_view id) {
    if (!id.empty() && element.id == id) {
        return &element;
    }
    if (auto* stack = element.template as<Stack>()) {
        return findInList<Element>(stack->children, id);
    }
    if (auto* panel = element.template as<Panel>()) {
        return findInList<Element>(panel->children, id);
    }
    if (auto* area = element.template as<Placeholder>()) {
        return findInList<Element>(area->content, id);
    }
    if (auto* table = element.template as<Table>()) {
        for (auto& section : table->sections) {
            for (auto& row : section.rows) {
                if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                    if (auto* found = findInList<Element>(custom->content, id)) {
                        return found;
                    }
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

const UiElement* findElement(const UiElement& root, std::string_view id) {
    return findIn<const UiElement>(root, id);
}

UiElement* findElement(UiElement& root, std::string_view id) {
    return findIn<UiElement>(root, id);
}

const UiElement* ost_findFirstResponder(const UiElement& root) {
    if (auto* field = root.as<TextField>(); field != nullptr && field->focused) {
        return &root;
    }
    if (auto* view = root.as<TextView>(); view != nullptr && view->focused) {
        return &root;
    }
    auto firstIn = [](const std::vector<UiElement>& elements) -> const UiElement* {
        for (const auto& child : elements) {
            if (const auto* found = ost_findFirstResponder(child)) {
                return found;
            }
        }
        return nullptr;
    };
    if (auto* stack = root.as<Stack>()) {
        return firstIn(stack->children);
    }
    if (auto* panel = root.as<Panel>()) {
        return firstIn(panel->children);
    }
    if (auto* area = root.as<Placeholder>()) {
        return firstIn(area->content);
    }
    if (auto* table = root.as<Table>()) {
        for (const auto& section : table->sections) {
            for (const auto& row : section.rows) {
                if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                    if (const auto* found = firstIn(custom->content)) {
                        return found;
                    }
                }
            }
        }
    }
    return nullptr;
}

}  // namespace ost
