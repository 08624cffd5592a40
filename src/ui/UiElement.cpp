/*
 * Builds common elements and searches trees of them. childElements is the one place that says
 * which kinds hold child elements, and both findElement and ost_findFirstResponder descend through
 * it. A table's content lies in its rows instead, so the searches enter those separately and look
 * into custom cells only. They go depth first and return the first match as a pointer into the
 * given tree, or null.
 */
#include "UiElement.h"

#include "Overloaded.h"

#include <array>
#include <utility>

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
    // There is no default case, so a compiler that warns about unhandled enum values points at a
    // keyboard added without a name. The return after the switch covers a value outside the enum.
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

namespace {

// Each kind's name comes from its payload type, in the variant's order: a kind without a name does
// not compile.
template <std::size_t... Index>
constexpr auto kindNames(std::index_sequence<Index...>) {
    return std::array<std::string_view, sizeof...(Index)>{
        std::variant_alternative_t<Index, UiElement::Payload>::kKindName...};
}

constexpr auto kKindNames = kindNames(std::make_index_sequence<std::variant_size_v<UiElement::Payload>>());

}  // namespace

std::string_view kindName(UiElementKind kind) {
    // The enum value serves as an index, so UiElementKind has to list the kinds in the order of
    // the payload's alternatives. A value past the last one makes at throw and not read beyond the
    // array.
    return kKindNames.at(static_cast<std::size_t>(kind));
}

const std::vector<UiElement>* childElements(const UiElement& element) {
    using Children = const std::vector<UiElement>*;
    // There is no catch-all, so a new kind does not compile until it is decided whether it holds
    // children. Null means that the kind has no child list, while an empty stack gives a pointer
    // to an empty list. A table gives null although its rows may hold elements, so callers that
    // need those go through the rows.
    return std::visit(Overloaded{
                          [](const Stack& stack) -> Children { return &stack.children; },
                          [](const Panel& panel) -> Children { return &panel.children; },
                          [](const Placeholder& area) -> Children { return &area.content; },
                          [](const Label&) -> Children { return nullptr; },
                          [](const Image&) -> Children { return nullptr; },
                          [](const Button&) -> Children { return nullptr; },
                          [](const TextField&) -> Children { return nullptr; },
                          [](const TextView&) -> Children { return nullptr; },
                          [](const Switch&) -> Children { return nullptr; },
                          [](const Table&) -> Children { return nullptr; },
                          [](const Grid&) -> Children { return nullptr; },
                          [](const Picker&) -> Children { return nullptr; },
                          [](const Stepper&) -> Children { return nullptr; },
                          [](const SegmentedControl&) -> Children { return nullptr; },
                          [](const SearchBar&) -> Children { return nullptr; },
                          [](const RichText&) -> Children { return nullptr; },
                          [](const Map&) -> Children { return nullptr; },
                          [](const Barcode&) -> Children { return nullptr; },
                      },
                      element.payload);
}

std::vector<UiElement>* childElements(UiElement& element) {
    // as_const picks the overload above; without it this function would call itself without end.
    // Casting the const away is allowed because the element was passed in as non-const, and so is
    // the list inside it.
    return const_cast<std::vector<UiElement>*>(childElements(std::as_const(element)));
}

namespace {

// Declared ahead because findIn and findInList call each other. Element is UiElement with or
// without const, so one body serves both findElement overloads and the result is as const as the
// root.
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
    // Without the first test, a search for an empty id would return the first element that has no
    // id.
    if (!id.empty() && element.id == id) {
        return &element;
    }
    // An element with a child list is not a table, so the answer from its children is final.
    if (auto* children = childElements(element)) {
        return findInList<Element>(*children, id);
    }
    if (auto* table = element.template as<Table>()) {
        for (auto& section : table->sections) {
            for (auto& row : section.rows) {
                // The shared kinds are plain data here and become elements only in cellContent, so
                // the "button" of a single-button row is not found in the kept table. Section
                // headers and footers are not searched either. When two rows use the same id, the
                // earlier row's element is returned.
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

// Returns the focused text field or text view. Should more than one be marked as focused, the
// first in tree order wins, since the walk stops there.
const UiElement* ost_findFirstResponder(const UiElement& root) {
    if (auto* field = root.as<TextField>(); field != nullptr && field->focused) {
        return &root;
    }
    if (auto* view = root.as<TextView>(); view != nullptr && view->focused) {
        return &root;
    }
    // Used for child lists and for custom cells alike. It recurses through the outer function: in
    // a stack of a label and an inner stack with a focused field, the label gives null, then the
    // inner stack gives the field.
    auto firstIn = [](const std::vector<UiElement>& elements) -> const UiElement* {
        for (const auto& child : elements) {
            if (const auto* found = ost_findFirstResponder(child)) {
                return found;
            }
        }
        return nullptr;
    };
    if (auto* children = childElements(root)) {
        return firstIn(*children);
    }
    if (auto* table = root.as<Table>()) {
        for (const auto& section : table->sections) {
            for (const auto& row : section.rows) {
                // The text view of a special instructions row is made in cellContent and is not
                // part of the row, so focus there is not seen when the kept table is searched.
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
