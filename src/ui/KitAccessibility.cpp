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

void nameTable(Table& table) {
    for (auto& section : table.sections) {
        for (auto& row : section.rows) {
            if (auto* custom = std::get_if<CustomTableViewCell>(&row.cell)) {
                nameAll(custom->content);
            }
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
            [&](RichText&) { return std::string(); },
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
