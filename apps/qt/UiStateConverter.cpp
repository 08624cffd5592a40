#include "UiStateConverter.h"

#include <QString>

#include <algorithm>

#include "model/OSTLocalization.h"
#include "ui/Overloaded.h"
#include "ui/SpokenCaption.h"
#include "ui/TableCellContent.h"

namespace ost {

namespace {

// The strings are read as UTF-8, as are the names in nameOf() below.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// A string_view need not end in a zero byte, so its length is passed along.
QString nameOf(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QVariantList texts(const std::vector<std::string>& values) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const auto& value : values) {
        list.append(text(value));
    }
    return list;
}

QString alignmentName(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::leading:
            return "leading";
        case TextAlignment::centre:
            return "centre";
        case TextAlignment::trailing:
            return "trailing";
    }
    // Reached only by a value outside the enumeration; leading is the fallback.
    return "leading";
}

// No colour becomes an empty string, while optionalFont() below gives an empty variant for no
// font. The key is written in both cases, so QML has to test the value and not whether the key
// exists.
QVariant optionalColor(const std::optional<Color>& color) {
    return color ? QVariant(UiStateConverter::colorName(*color)) : QVariant(QString());
}

QVariant optionalFont(const std::optional<Font>& font) {
    return font ? QVariant(UiStateConverter::font(*font)) : QVariant();
}

QVariantMap barButton(const BarButtonState& button) {
    return {
        {"id", text(button.id)},
        {"title", text(button.title)},
        {"image", button.imageName.empty() ? QString() : UiStateConverter::imageSource(button.imageName)},
        {"imageName", text(button.imageName)},
        {"font", optionalFont(button.titleFont)},
        {"accessibilityName", text(button.accessibilityName)},
    };
}

QVariantList barButtons(const std::vector<BarButtonState>& buttons) {
    QVariantList list;
    for (const auto& button : buttons) {
        list.append(barButton(button));
    }
    return list;
}

}  // namespace

QString UiStateConverter::colorName(const Color& color) {
    // Two hexadecimal digits for each part, padded with zero: red 0, green 122 and blue 255 give
    // "#007AFF". Transparency is not part of the text; element() sends an alpha of its own.
    return QString::asprintf("#%02X%02X%02X", color.red, color.green, color.blue);
}

QVariantMap UiStateConverter::font(const Font& font) {
    // The app names its faces "HelveticaNeue[-Face]"; Liberation Sans has the same metrics.
    QString name = text(font.name);
    // Takes what follows the first hyphen: "HelveticaNeue-BoldItalic" gives "bolditalic", thus
    // weight 700 and italic. A plain "HelveticaNeue" gives an empty face and keeps weight 400.
    QString face = name.section('-', 1).toLower();
    int weight = 400;
    // "ultralight" also contains "light", so it must be tested first or it would come out as 300
    // instead of 200.
    if (face.contains("ultralight") || face.contains("thin")) {
        weight = 200;
    } else if (face.contains("light")) {
        weight = 300;
    } else if (face.contains("medium")) {
        weight = 500;
    } else if (face.contains("bold")) {
        weight = 700;
    }
    return {
        {"family", QStringLiteral("Liberation Sans")},
        {"weight", weight},
        {"italic", face.contains("italic")},
        {"size", font.size},
    };
}

QString UiStateConverter::imageSource(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    // rfind with position 0 can match only at the very start, so it serves as a test for the
    // prefix.
    if (name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0 || name.rfind("file:", 0) == 0) {
        return text(name);
    }
    return QStringLiteral("image://ostrel/") + text(name);
}

// Tells whether an element has scrolling content or a map in it that can grow with its container.
// A vertical stack, a panel or a placeholder takes the answer from its children, and an empty one
// does not expand. A horizontal stack answers false whatever it holds: a scrolling table in a
// vertical stack makes that stack expand, but the same table in a row does not.
bool UiStateConverter::expands(const UiElement& element) {
    auto anyExpands = [](const std::vector<UiElement>& children) {
        return std::any_of(children.begin(), children.end(),
                           [](const UiElement& child) { return expands(child); });
    };
    // The kinds are listed one by one, without a catch-all, so a new kind of element does not
    // compile until its answer is given here.
    return std::visit(
        Overloaded{
            [](const Table& table) { return table.scrollEnabled; },
            [](const RichText& rich) { return rich.scrollEnabled; },
            [](const Map&) { return true; },
            [&](const Stack& stack) { return stack.axis == Axis::vertical && anyExpands(stack.children); },
            [&](const Panel& panel) { return anyExpands(panel.children); },
            [&](const Placeholder& area) { return anyExpands(area.content); },
            [](const Label&) { return false; },
            [](const Image&) { return false; },
            [](const Button&) { return false; },
            [](const TextField&) { return false; },
            [](const TextView&) { return false; },
            [](const Switch&) { return false; },
            [](const Grid&) { return false; },
            [](const Picker&) { return false; },
            [](const Stepper&) { return false; },
            [](const SegmentedControl&) { return false; },
            [](const SearchBar&) { return false; },
            [](const Barcode&) { return false; },
        },
        element.payload);
}

QVariantList UiStateConverter::elements(const std::vector<UiElement>& children, Axis axis) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(children.size()));
    for (const auto& child : children) {
        list.append(element(child));
    }
    // A caption right beside a picture-only button in a row is part of what a finger can tap.
    for (std::size_t i = 0; axis == Axis::horizontal && i < children.size(); ++i) {
        if (!ost_showsNoWords(children[i])) {
            continue;
        }
        SpokenCaption caption = ost_spokenCaption(children, i);
        auto index = static_cast<qsizetype>(i);
        if (children[i].as<Button>() != nullptr && i > 0 && caption.labelIndex == i - 1) {
            QVariantMap label = list[index - 1].toMap();
            label["captionOf"] = text(children[i].id);
            list[index - 1] = label;
        }
    }
    return list;
}

QVariantMap UiStateConverter::element(const UiElement& element) {
    QVariantMap map;
    map["kind"] = nameOf(kindName(element.kind()));
    map["id"] = text(element.id);
    map["look"] = QVariantMap{
        {"border", element.decoration.systemBorder},
        {"rounded", element.decoration.systemCornerRadius},
        {"background", optionalColor(element.decoration.backgroundColor)},
        {"alpha", element.decoration.alpha},
    };
    map["expands"] = expands(element);
    map["sideMargin"] = element.sideMargin;
    map["accessibilityName"] = text(element.accessibilityName);
    std::visit(Overloaded{[&](const Stack& payload) {
                              map["axis"] = payload.axis == Axis::vertical ? "vertical" : "horizontal";
                              map["spacing"] = payload.spacing;
                              map["topPadding"] = payload.topPadding;
                              map["bottomPadding"] = payload.bottomPadding;
                              map["children"] = elements(payload.children, payload.axis);
                          },
                          [&](const Label& payload) {
                              map["text"] = text(payload.text);
                              map["font"] = optionalFont(payload.font);
                              map["color"] = optionalColor(payload.color);
                              map["alignment"] = alignmentName(payload.alignment);
                              map["lines"] = payload.numberOfLines;
                          },
                          [&](const Image& payload) {
                              std::string name = payload.name;
                              if (payload.highlighted && !name.empty()) {
                                  name += "-Highlighted";
                              }
                              map["name"] = text(payload.name);
                              map["source"] =
                                  payload.address.empty() ? imageSource(name) : text(payload.address);
                              map["remote"] = !payload.address.empty();
                              map["backdrop"] = payload.role == ImageRole::backdrop;
                              map["thumbnail"] = payload.role == ImageRole::thumbnail;
                          },
                          [&](const Button& payload) {
                              ButtonAppearance look = ost_buttonAppearance(payload.style);
                              map["title"] = text(payload.title);
                              map["imageName"] = text(payload.imageName);
                              map["image"] = imageSource(payload.imageName);
                              map["enabled"] = payload.enabled;
                              map["styled"] = payload.style != ButtonStyle::plain;
                              // The filled look marks a screen's main button.
                              map["prominent"] = payload.style == ButtonStyle::whiteFontAndBlueBackground;
                              map["titleColor"] = optionalColor(look.titleColor);
                              map["buttonBackground"] = optionalColor(look.backgroundColor);
                              map["font"] = optionalFont(look.titleFont);
                              map["framed"] = look.systemBorder;
                              map["roundedFrame"] = look.systemCornerRadius;
                          },
                          [&](const TextField& payload) {
                              map["text"] = text(payload.text);
                              map["placeholder"] = text(payload.placeholder);
                              map["secure"] = payload.secure;
                              map["keyboard"] = nameOf(keyboardName(payload.keyboard));
                              map["returnDone"] = payload.returnKey == ReturnKey::done;
                              map["focused"] = payload.focused;
                              map["enabled"] = payload.enabled;
                              map["inset"] = payload.insetText;
                          },
                          [&](const TextView& payload) {
                              map["text"] = text(payload.text);
                              map["editable"] = payload.editable;
                              map["returnDone"] = payload.returnKey == ReturnKey::done;
                              map["focused"] = payload.focused;
                              map["scroll"] = payload.scrollEnabled;
                          },
                          [&](const Switch& payload) {
                              map["on"] = payload.on;
                              map["enabled"] = payload.enabled;
                          },
                          [&](const Table& payload) { map.insert(table(element.id, payload)); },
                          [&](const Grid& payload) {
                              QVariantList tiles;
                              for (const auto& tile : payload.tiles) {
                                  tiles.append(QVariantMap{
                                      {"image", imageSource(tile.imageName)},
                                      {"imageName", text(tile.imageName)},
                                      {"text", text(tile.text)},
                                      {"enabled", tile.enabled},
                                  });
                              }
                              map["columns"] = std::max(1, payload.columns);
                              map["spacing"] = payload.spacing;
                              map["tiles"] = tiles;
                          },
                          [&](const Picker& payload) {
                              map["rows"] = texts(payload.rows);
                              map["selected"] = payload.selectedRow;
                          },
                          [&](const Stepper& payload) {
                              map["value"] = payload.value;
                              map["minimum"] = payload.minimum;
                              map["maximum"] = payload.maximum;
                              map["step"] = payload.step;
                              map["decreaseName"] = text(payload.decreaseName);
                              map["increaseName"] = text(payload.increaseName);
                          },
                          [&](const SegmentedControl& payload) {
                              map["segments"] = texts(payload.segments);
                              map["selected"] = payload.selectedSegment;
                          },
                          [&](const SearchBar& payload) {
                              map["text"] = text(payload.text);
                              map["placeholder"] = text(payload.placeholder);
                              map["active"] = payload.active;
                          },
                          [&](const RichText& payload) {
                              RichTextPages::Page page = pages_.pageFor(payload.html, payload.baseFolder);
                              map["html"] = page.html;
                              map["baseUrl"] = page.baseUrl;
                              map["scroll"] = payload.scrollEnabled;
                              map["opaque"] = payload.opaque;
                          },
                          [&](const Map& payload) {
                              QVariantList pins;
                              for (const auto& pin : payload.pins) {
                                  pins.append(QVariantMap{
                                      {"latitude", pin.coordinate.latitude},
                                      {"longitude", pin.coordinate.longitude},
                                      {"title", text(pin.title)},
                                      {"subtitle", text(pin.subtitle)},
                                  });
                              }
                              map["latitude"] = payload.centre.latitude;
                              map["longitude"] = payload.centre.longitude;
                              map["latitudeDelta"] = payload.latitudeDelta;
                              map["longitudeDelta"] = payload.longitudeDelta;
                              map["pins"] = pins;
                              map["userLocation"] = payload.showsUserLocation;
                          },
                          [&](const Barcode& payload) {
                              QVariantList rows;
                              for (const auto& row : payload.rows) {
                                  QString line;
                                  line.reserve(static_cast<qsizetype>(row.size()));
                                  for (bool dark : row) {
                                      line.append(dark ? QChar('1') : QChar('0'));
                                  }
                                  rows.append(line);
                              }
                              map["text"] = text(payload.text);
                              map["columns"] = payload.width;
                              map["rowCount"] = payload.height;
                              map["rows"] = rows;
                          },
                          [&](const Panel& payload) {
                              map["color"] = optionalColor(payload.color);
                              map["opacity"] = payload.opacity;
                              map["padding"] = payload.padding;
                              map["spacing"] = payload.spacing;
                              map["children"] = elements(payload.children);
                          },
                          [&](const Placeholder& payload) { map["children"] = elements(payload.content); }},
               element.payload);
    return map;
}

QVariantMap UiStateConverter::cell(const TableRow& row, const Table& table) {
    QVariantMap map;
    map["name"] = text(cellName(row.cell));
    map["edge"] = table.rowEdge;
    map["padding"] = table.rowPadding;
    map["accessory"] = imageSource(row.accessoryImageName);
    std::visit(
        Overloaded{[&](const OSTLabelAndSeparatorTableViewCell& kind) {
                       map["type"] = "label";
                       map["text"] = text(kind.text);
                       map["arrow"] = kind.displaysArrow;
                       map["centred"] = kind.centred();
                   },
                   [&](const OSTTwoLabelAndSeparatorTableViewCell& kind) {
                       map["type"] = "twoLabel";
                       map["leftText"] = text(kind.leftText);
                       map["rightText"] = text(kind.rightText);
                       map["arrow"] = kind.displaysIndicator;
                       map["rightInset"] = kind.rightTextTrailingSpace();
                   },
                   [&](const OSTSelectableLabelAndSeparatorTableViewCell& kind) {
                       map["type"] = "selectableLabel";
                       map["text"] = text(kind.text);
                       map["chosen"] = kind.indicatorHighlighted;
                   },
                   [&](const OSTSelectableTwoLabelTableViewCell& kind) {
                       map["type"] = "selectableTwoLabel";
                       map["headerText"] = text(kind.headerText);
                       map["detailText"] = text(kind.detailText);
                       map["selected"] = kind.selectedImageHighlighted;
                       map["interactive"] = kind.userInteractionEnabled;
                       map["buttonId"] = text(std::string(OSTSelectableTwoLabelTableViewCell::kButtonId));
                   },
                   [&](const OSTSingleButtonTableViewCell& kind) {
                       map["type"] = "singleButton";
                       UiElement button(std::string(OSTSingleButtonTableViewCell::kButtonId),
                                        Button{kind.title, {}, kind.buttonStyle});
                       // Across the row, as a styled button across a column keeps the edge.
                       button.sideMargin = kind.buttonStyle == ButtonStyle::plain ? 0 : table.rowEdge;
                       button.accessibilityName = kind.title;
                       map["button"] = element(button);
                   },
                   [&](const OSTTitleAndSubtitleTableViewCell& kind) {
                       map["type"] = "titleAndSubtitle";
                       map["title"] = text(kind.title);
                       map["subtitle"] = text(kind.subtitle);
                       map["arrow"] = kind.displaysArrow;
                   },
                   [&](const OSTSpecialInstructionsTableViewCell& kind) {
                       map["type"] = "specialInstructions";
                       map["text"] = text(kind.text);
                       map["textViewId"] =
                           text(std::string(OSTSpecialInstructionsTableViewCell::kTextViewId));
                       map["spokenName"] = text(ost_tr(OSTSpecialInstructionsTableViewCell::kSpokenName));
                   },
                   [&](const CustomTableViewCell& kind) {
                       map["type"] = "custom";
                       map["children"] = elements(kind.content);
                   }},
        row.cell);
    return map;
}

QVariantMap UiStateConverter::header(const TableHeaderView& view, const Table& table) {
    QVariantMap map;
    map["name"] = text(headerName(view));
    map["edge"] = table.rowEdge;
    std::visit(Overloaded{[&](const OSTSeparatorHeaderCell&) { map["type"] = "separator"; },
                          [&](const OSTLabelAndSeparatorHeaderCell& kind) {
                              map["type"] = "label";
                              map["text"] = text(kind.text);
                          },
                          [&](const OSTImageLabelAndSeparatorHeaderCell& kind) {
                              map["type"] = "imageLabel";
                              map["text"] = text(kind.text);
                              map["image"] = imageSource(kind.leftImageName);
                          },
                          [&](const OSTTwoLabelAndSeparatorHeaderCell& kind) {
                              map["type"] = "twoLabel";
                              map["leftText"] = text(kind.leftText);
                              map["rightText"] = text(kind.rightText);
                              map["rightInset"] = kind.rightTextTrailingSpace();
                              map["separator"] = kind.separatorVisible;
                              map["emphasized"] = kind.emphasized;
                          },
                          [&](const CustomHeaderView& kind) {
                              map["type"] = "custom";
                              map["children"] = elements(kind.content);
                          }},
               view);
    return map;
}

QVariantList UiStateConverter::tableItems(const Table& table) {
    QVariantList items;
    for (std::size_t s = 0; s < table.sections.size(); ++s) {
        const TableSection& section = table.sections[s];
        int sectionIndex = static_cast<int>(s);
        if (section.header && section.headerHeight >= 1) {
            items.append(QVariantMap{{"type", "header"},
                                     {"section", sectionIndex},
                                     {"height", section.headerHeight},
                                     {"view", header(*section.header, table)}});
        } else if (section.headerHeight >= 1) {
            items.append(
                QVariantMap{{"type", "gap"}, {"section", sectionIndex}, {"height", section.headerHeight}});
        }
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            const TableRow& row = section.rows[r];
            double height = row.height.value_or(table.rowHeight);
            items.append(QVariantMap{
                {"type", "row"},
                {"section", sectionIndex},
                {"row", static_cast<int>(r)},
                {"height", height},  // kAutomaticRowHeight (-1): sized to its content
                {"touches", rowTakesTouches(row)},
                {"cell", cell(row, table)},
            });
        }
        if (section.footer && section.footerHeight >= 1) {
            items.append(QVariantMap{{"type", "footer"},
                                     {"section", sectionIndex},
                                     {"height", section.footerHeight},
                                     {"view", header(*section.footer, table)}});
        } else if (section.footerHeight >= 1) {
            items.append(
                QVariantMap{{"type", "gap"}, {"section", sectionIndex}, {"height", section.footerHeight}});
        }
    }
    return items;
}

// Finds the model for a table, so that the same table gets the same object in the next snapshot
// and the view on it can keep its place. A model moves from models_, which holds those of the last
// state, to modelsInUse_; what is left behind belongs to tables that are gone.
TableRowsModel* UiStateConverter::rowsModel(const std::string& id) {
    // The first table "list" on the screen "Rooms" at the top gets the key "top/Rooms#0#list". The
    // number tells apart two tables with the same id, and it follows the order of conversion,
    // which must stay the same for a model to be found again.
    QString key = place_ + QStringLiteral("#%1#").arg(tablesInPlace_++) + text(id);
    auto kept = modelsInUse_.find(key);
    if (kept != modelsInUse_.end()) {
        return kept->second.get();  // the same table converted again within one state
    }
    auto found = models_.find(key);
    ModelPointer model = found != models_.end() ? std::move(found->second) : ModelPointer(new TableRowsModel);
    // The model was moved out above, so erasing the entry removes an empty pointer and not the
    // model.
    if (found != models_.end()) {
        models_.erase(found);
    }
    return modelsInUse_.emplace(key, std::move(model)).first->second.get();
}

QVariantMap UiStateConverter::table(const std::string& id, const Table& table) {
    TableRowsModel* rows = rowsModel(id);
    // The rows go into the model and not into the map, so a change to one of them reaches the view
    // through the model while the map stays equal to the last one.
    rows->update(tableItems(table));
    return {
        {"grouped", table.style == TableStyle::grouped},
        {"background", colorName(table.backgroundColor)},
        {"rowHeight", table.rowHeight},
        {"separators", table.showsSeparators},
        {"scroll", table.scrollEnabled},
        {"selection", table.allowsSelection},
        {"rows", QVariant::fromValue<QObject*>(rows)},
    };
}

QVariantMap UiStateConverter::screen(const QString& layer, const ScreenState& screen) {
    // Both must be set before the body is converted, because rowsModel() builds its keys from
    // them. Starting again from 0 on each screen keeps the keys of one layer free of how many
    // tables another layer has.
    place_ = layer + QLatin1Char('/') + text(screen.screen);
    tablesInPlace_ = 0;
    QVariantMap map;
    map["name"] = text(screen.screen);
    // The names of the screens in the stack are sent as texts; the one whose body is converted
    // below is named by "name".
    map["stack"] = texts(screen.stack);
    if (screen.navigationBar) {
        const NavigationBarState& bar = *screen.navigationBar;
        map["bar"] = QVariantMap{
            {"style", nameOf(barStyleName(bar.bar.style))},
            {"titleStyled", bar.bar.titleTextStyled},
            {"title", text(bar.title)},
            {"left", barButtons(bar.leftItems)},
            {"right", barButtons(bar.rightItems)},
        };
    } else {
        // No bar is an empty variant, which QML can test directly, and differs from a bar with an
        // empty title.
        map["bar"] = QVariant();
    }
    map["background"] = optionalColor(screen.backgroundColor);
    map["body"] = element(screen.body);
    return map;
}

QVariantMap UiStateConverter::convert(const UiState& state) {
    QVariantMap map = convertScreens(state);
    // The models of tables no longer shown go once the window has taken the new state.
    models_ = std::move(modelsInUse_);
    // A map that has been moved from may hold anything, so it is emptied for the next call.
    modelsInUse_.clear();
    return map;
}

QVariantMap UiStateConverter::convertScreens(const UiState& state) {
    QVariantMap map;
    map["windowVisible"] = state.windowVisible;
    map["screen"] = state.screen ? QVariant(screen(QStringLiteral("top"), *state.screen)) : QVariant();
    if (state.sideMenu) {
        map["sideMenu"] = QVariantMap{
            {"open", state.sideMenu->open},
            {"position", nameOf(positionName(state.sideMenu->position))},
            {"menu", state.sideMenu->menu ? QVariant(screen(QStringLiteral("menu"), *state.sideMenu->menu))
                                          : QVariant()},
        };
    } else {
        map["sideMenu"] = QVariant();
    }
    QVariantList presented;
    for (const auto& layer : state.presented) {
        if (auto* shown = std::get_if<ScreenState>(&layer.content)) {
            QString place = QStringLiteral("presented%1").arg(presented.size());
            presented.append(QVariantMap{
                {"type", "screen"}, {"screen", screen(place, *shown)}, {"animated", layer.animated}});
        } else if (auto* alert = std::get_if<AlertState>(&layer.content)) {
            QVariantList actions;
            for (const auto& action : alert->actions) {
                actions.append(QVariantMap{{"title", text(action.title)},
                                           {"style", nameOf(actionStyleName(action.style))}});
            }
            presented.append(QVariantMap{
                {"type", "alert"},
                {"animated", layer.animated},
                {"alert",
                 QVariantMap{
                     {"title", text(alert->title)},
                     {"message", text(alert->message)},
                     {"sheet", alert->style == AlertControllerStyle::actionSheet},
                     {"actions", actions},
                 }},
            });
        }
    }
    map["presented"] = presented;
    map["hud"] = state.progressHUD;
    map["texts"] = QVariantMap{
        {"title", text(state.texts.title)},
        {"closeMenu", text(state.texts.closeMenu)},
        {"loading", text(state.texts.loading)},
        {"cancelSearch", text(state.texts.cancelSearch)},
        {"unavailable", text(state.texts.unavailable)},
    };
    if (state.notice) {
        map["notice"] = QString::fromStdString(*state.notice);
    }
    map["handedOff"] = texts(state.handedOffAddresses);
    if (state.lastTransition) {
        map["transition"] = QVariantMap{
            {"kind", nameOf(transitionName(state.lastTransition->kind))},
            {"animated", state.lastTransition->animated},
            {"duration", state.lastTransition->duration},
            {"serial", static_cast<double>(state.lastTransition->serial)},
        };
    } else {
        map["transition"] = QVariant();
    }
    return map;
}

}  // namespace ost
