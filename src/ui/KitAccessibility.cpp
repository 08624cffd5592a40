#include "KitAccessibility.h"

#include <cmath>

#include <fmt/format.h>

#include "Overloaded.h"
#include "SpokenCaption.h"
#include "model/NamedTranslation.h"
#include "model/OSTLocalization.h"
#include "model/OSTNumberAdditions.h"

namespace ost {

namespace {

void nameAll(std::vector<UiElement>& siblings);

std::string firstOf(std::initializer_list<const std::string*> candidates) {
    for (const std::string* candidate : candidates) {
        if (!candidate->empty()) {
            return *candidate;
        }
    }
    return {};
}

// "40.7128° N, 74.0060° W", with the locale's digits and its names of the compass points.
std::string coordinateText(const Coordinate& at) {
    std::string latitude =
        ost_trNamed(at.latitude >= 0 ? ost_catalogued("{degrees}° N") : ost_catalogued("{degrees}° S"),
                    {{"degrees", ost_displayDecimal(std::fabs(at.latitude), 4)}});
    std::string longitude =
        ost_trNamed(at.longitude >= 0 ? ost_catalogued("{degrees}° E") : ost_catalogued("{degrees}° W"),
                    {{"degrees", ost_displayDecimal(std::fabs(at.longitude), 4)}});
    return ost_trNamed(ost_catalogued("{latitude}, {longitude}"),
                       {{"latitude", latitude}, {"longitude", longitude}});
}

// The words a screen's own row shows: its texts and its buttons' titles, in reading order.
void collectWords(const std::vector<UiElement>& elements, std::vector<std::string>& words) {
    for (const auto& element : elements) {
        if (const Label* label = element.as<Label>(); label != nullptr && !label->text.empty()) {
            words.push_back(label->text);
        } else if (const Button* button = element.as<Button>(); button != nullptr && !button->title.empty()) {
            words.push_back(button->title);
        }
        if (const std::vector<UiElement>* inner = childElements(element)) {
            collectWords(*inner, words);
        }
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        if (!part.empty()) {
            text += (text.empty() ? "" : " ") + part;
        }
    }
    return text;
}

// A row is spoken by what it shows; a screen's own row without words by its cell's name.
std::string rowName(TableRow& row) {
    return std::visit(Overloaded{
                          [](const OSTLabelAndSeparatorTableViewCell& cell) { return cell.text; },
                          [](const OSTTwoLabelAndSeparatorTableViewCell& cell) {
                              return joined({cell.leftText, cell.rightText});
                          },
                          [](const OSTSelectableLabelAndSeparatorTableViewCell& cell) { return cell.text; },
                          [](const OSTSelectableTwoLabelTableViewCell& cell) {
                              return joined({cell.headerText, cell.detailText});
                          },
                          [](const OSTSingleButtonTableViewCell& cell) { return cell.title; },
                          [](const OSTTitleAndSubtitleTableViewCell& cell) {
                              return joined({cell.title, cell.subtitle});
                          },
                          // The box is spoken by its caption; the editor inside speaks what was typed.
                          [](const OSTSpecialInstructionsTableViewCell&) {
                              return ost_tr(OSTSpecialInstructionsTableViewCell::kSpokenName);
                          },
                          [&](CustomTableViewCell& cell) {
                              nameAll(cell.content);
                              std::vector<std::string> words;
                              collectWords(cell.content, words);
                              return words.empty() ? cellName(row.cell) : joined(words);
                          },
                      },
                      row.cell);
}

void nameTable(Table& table) {
    for (auto& section : table.sections) {
        for (auto& row : section.rows) {
            row.accessibilityName = rowName(row);
        }
        for (auto* view : {&section.header, &section.footer}) {
            if (*view) {
                if (auto* custom = std::get_if<CustomHeaderView>(&**view)) {
                    nameAll(custom->content);
                }
            }
        }
    }
}

// The element's name given its caption among its siblings.
void name(UiElement& element, const std::string& caption) {
    const std::string& id = element.id;
    std::string named = std::visit(
        Overloaded{
            [&](Label& label) { return label.text; },
            [&](Button& button) {
                return firstOf({&button.title, &caption, &id, &button.imageName});
            },
            [&](TextField& field) {
                return firstOf({&field.placeholder, &caption, &id});
            },
            [&](SearchBar& search) {
                return firstOf({&search.placeholder, &id});
            },
            [&](TextView&) {
                return firstOf({&caption, &id});
            },
            [&](Switch&) {
                return firstOf({&caption, &id});
            },
            [&](Picker&) {
                return firstOf({&caption, &id});
            },
            [&](Stepper& stepper) {
                std::string own = firstOf({&caption, &id});
                stepper.decreaseName = ost_trNamed(ost_catalogued("Decrease {name}"), {{"name", own}});
                stepper.increaseName = ost_trNamed(ost_catalogued("Increase {name}"), {{"name", own}});
                return own;
            },
            [&](Barcode& barcode) {
                return ost_trNamed(ost_catalogued("Barcode {code}"), {{"code", barcode.text}});
            },
            [&](Map& map) {
                map.centreText = coordinateText(map.centre);
                return ost_trNamed(ost_catalogued("Map {position}"), {{"position", map.centreText}});
            },
            [&](RichText&) {
                return firstOf({&caption, &id});
            },
            [&](Image&) { return std::string(); },
            [&](Grid&) { return std::string(); },
            [&](Table& table) {
                nameTable(table);
                return std::string();
            },
            [&](SegmentedControl&) { return std::string(); },
            [&](Stack& stack) {
                nameAll(stack.children);
                return std::string();
            },
            [&](Panel& panel) {
                nameAll(panel.children);
                return std::string();
            },
            [&](Placeholder& area) {
                nameAll(area.content);
                return std::string();
            },
        },
        element.payload);
    element.accessibilityName = std::move(named);
}

void nameAll(std::vector<UiElement>& siblings) {
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        std::string caption =
            ost_showsNoWords(siblings[i]) ? ost_spokenCaption(siblings, i).text : std::string();
        name(siblings[i], caption);
    }
}

}  // namespace

void ost_nameForAccessibility(UiElement& body) {
    name(body, {});
}

}  // namespace ost
