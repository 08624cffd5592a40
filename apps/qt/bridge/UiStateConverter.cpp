#include "UiStateConverter.h"

#include <QString>

#include <algorithm>
#include <utility>

#include "model/OSTLocalization.h"
#include "ui/AppearanceResolver.h"
#include "ui/Overloaded.h"
#include "ui/SpokenCaption.h"
#include "ui/TableCellContent.h"

namespace ost {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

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
    return "leading";
}

QString rowWidthName(RowWidth width) {
    switch (width) {
        case RowWidth::natural:
            return "natural";
        case RowWidth::upToRow:
            return "upToRow";
        case RowWidth::share:
            return "share";
    }
    return "natural";
}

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
    return QString::asprintf("#%02X%02X%02X", color.red, color.green, color.blue);
}

QVariantMap UiStateConverter::font(const Font& font) {
    // The app names its faces "HelveticaNeue[-Face]"; Liberation Sans has the same metrics.
    QString name = text(font.name);
    QString face = name.section('-', 1).toLower();
    int weight = 400;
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
    if (name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0 || name.rfind("file:", 0) == 0) {
        return text(name);
    }
    return QStringLiteral("image://ostrel/") + text(name);
}

bool UiStateConverter::expands(const UiElement& element) {
    auto anyExpands = [](const std::vector<UiElement>& children) {
        return std::any_of(children.begin(), children.end(),
                           [](const UiElement& child) { return expands(child); });
    };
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

std::vector<KeyedRow> UiStateConverter::elements(const std::vector<UiElement>& children, Axis axis,
                                                 const ElementSurroundings& around) {
    std::vector<KeyedRow> rows;
    rows.reserve(children.size());
    for (const auto& child : children) {
        rows.push_back(element(child, around));
    }
    // A caption right beside a picture-only button in a row is part of what a finger can tap.
    for (std::size_t i = 0; axis == Axis::horizontal && i < children.size(); ++i) {
        if (!ost_showsNoWords(children[i])) {
            continue;
        }
        SpokenCaption caption = ost_spokenCaption(children, i);
        if (children[i].as<Button>() != nullptr && i > 0 && caption.labelIndex == i - 1) {
            rows[i - 1].values["captionOf"] = text(children[i].id);
        }
    }
    return rows;
}

std::optional<std::size_t> UiStateConverter::backdropIndex(const Stack& stack) {
    if (stack.axis != Axis::vertical) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < stack.children.size(); ++i) {
        const Image* image = stack.children[i].as<Image>();
        if (image != nullptr && image->role == ImageRole::backdrop) {
            return i;
        }
    }
    return std::nullopt;
}

void UiStateConverter::stack(const Stack& payload, const ElementSurroundings& around, KeyedRow& row) {
    QVariantMap& map = row.values;
    bool vertical = payload.axis == Axis::vertical;
    map["axis"] = vertical ? "vertical" : "horizontal";
    map["spacing"] = payload.spacing;
    map["topPadding"] = payload.topPadding;
    map["bottomPadding"] = payload.bottomPadding;
    std::optional<std::size_t> backdrop = backdropIndex(payload);
    ElementSurroundings inner = around;
    inner.overPicture = around.overPicture || backdrop.has_value();
    std::vector<KeyedRow> children = elements(payload.children, payload.axis, inner);
    // A column's backdrop picture lies behind its other children, drawn by the column itself.
    if (backdrop) {
        map["backdrop"] = children[*backdrop].values.value("source");
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(*backdrop));
    }
    KeyedListModel::assignKeys(children);
    row.children = std::move(children);
}

void UiStateConverter::panel(const Panel& payload, const ElementSurroundings& around, KeyedRow& row) {
    // Over a picture a translucent panel shows the picture blurred; a white one is the light
    // material, its content drawn darker.
    bool frosted = payload.opacity < 1 && around.overPicture;
    bool lightMaterial = frosted && payload.color == Color{255, 255, 255};
    row.values["color"] = optionalColor(payload.color);
    row.values["opacity"] = payload.opacity;
    row.values["frosted"] = frosted;
    row.values["lightMaterial"] = lightMaterial;
    row.values["padding"] = payload.padding;
    row.values["spacing"] = payload.spacing;
    ElementSurroundings inner = around;
    inner.vibrant = lightMaterial;
    row.children = elements(payload.children, Axis::vertical, inner);
    KeyedListModel::assignKeys(*row.children);
}

KeyedRow UiStateConverter::element(const UiElement& element, const ElementSurroundings& around) {
    KeyedRow row;
    row.key = text(element.id);
    row.kind = nameOf(kindName(element.kind()));
    QVariantMap& map = row.values;
    map["kind"] = row.kind;
    map["id"] = row.key;
    map["look"] = QVariantMap{
        {"border", element.decoration.systemBorder},
        {"rounded", element.decoration.systemCornerRadius},
        {"background", optionalColor(element.decoration.backgroundColor)},
        {"alpha", element.decoration.alpha},
    };
    map["expands"] = expands(element);
    map["sideMargin"] = element.sideMargin;
    map["maxWidth"] = element.maxWidth;
    map["rowWidth"] = rowWidthName(element.rowWidth);
    map["accessibilityName"] = text(element.accessibilityName);
    if (!around.where.isEmpty()) {
        map["where"] = around.where;
    }
    if (around.compact) {
        map["compact"] = true;
    }
    if (around.vibrant) {
        map["vibrant"] = true;
    }
    std::visit(Overloaded{[&](const Stack& payload) { stack(payload, around, row); },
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
                              ButtonAppearance look = ost_buttonAppearance(payload.style, appearance_);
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
                          [&](const Table& payload) { table(element.id, payload, row); },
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
                              map["tileWidth"] = payload.tileWidth;
                              map["tileHeight"] = payload.tileHeight;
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
                              map["centreText"] = text(payload.centreText);
                              map["latitude"] = payload.centre.latitude;
                              map["longitude"] = payload.centre.longitude;
                              map["latitudeDelta"] = payload.latitudeDelta;
                              map["longitudeDelta"] = payload.longitudeDelta;
                              map["pins"] = pins;
                              map["userLocation"] = payload.showsUserLocation;
                          },
                          [&](const Barcode& payload) {
                              QVariantList rows;
                              for (const auto& bars : payload.rows) {
                                  QString line;
                                  line.reserve(static_cast<qsizetype>(bars.size()));
                                  for (bool dark : bars) {
                                      line.append(dark ? QChar('1') : QChar('0'));
                                  }
                                  rows.append(line);
                              }
                              map["text"] = text(payload.text);
                              map["columns"] = payload.width;
                              map["rowCount"] = payload.height;
                              map["rows"] = rows;
                          },
                          [&](const Panel& payload) { panel(payload, around, row); },
                          [&](const Placeholder& payload) {
                              ElementSurroundings inner = around;
                              inner.vibrant = false;
                              row.children = elements(payload.content, Axis::vertical, inner);
                              KeyedListModel::assignKeys(*row.children);
                          }},
               element.payload);
    return row;
}

QVariantMap UiStateConverter::cell(const TableRow& row, const Table& table, const QVariantMap& where,
                                   std::optional<std::vector<KeyedRow>>& children) {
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
                       ElementSurroundings inRow;
                       inRow.where = where;
                       map["button"] = element(button, inRow).values;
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
                       map["expands"] = std::any_of(kind.content.begin(), kind.content.end(),
                                                    [](const UiElement& child) { return expands(child); });
                       ElementSurroundings inRow;
                       inRow.where = where;
                       inRow.compact = true;
                       children = elements(kind.content, Axis::vertical, inRow);
                       KeyedListModel::assignKeys(*children);
                   }},
        row.cell);
    return map;
}

QVariantMap UiStateConverter::header(const TableHeaderView& view, const Table& table,
                                     std::optional<std::vector<KeyedRow>>& children) {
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
                              ElementSurroundings inHeader;
                              inHeader.compact = true;
                              children = elements(kind.content, Axis::vertical, inHeader);
                              KeyedListModel::assignKeys(*children);
                          }},
               view);
    return map;
}

std::vector<KeyedRow> UiStateConverter::tableItems(const std::string& tableId, const Table& table) {
    std::vector<KeyedRow> items;
    auto item = [&](const char* type, int section, double height) -> KeyedRow& {
        KeyedRow& made = items.emplace_back();
        made.kind = QString::fromLatin1(type);
        made.values = {{"type", made.kind}, {"section", section}, {"height", height}};
        return made;
    };
    auto sectionView = [&](const char* type, int section, double height,
                           const std::optional<TableHeaderView>& view) {
        if (height < 1) {
            return;
        }
        if (!view) {
            item("gap", section, height);
            return;
        }
        KeyedRow& made = item(type, section, height);
        made.values["view"] = header(*view, table, made.children);
    };
    for (std::size_t s = 0; s < table.sections.size(); ++s) {
        const TableSection& section = table.sections[s];
        int sectionIndex = static_cast<int>(s);
        sectionView("header", sectionIndex, section.headerHeight, section.header);
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            const TableRow& row = section.rows[r];
            QVariantMap where{
                {"table", text(tableId)}, {"section", sectionIndex}, {"row", static_cast<int>(r)}};
            // kAutomaticRowHeight (-1): sized to its content
            KeyedRow& made = item("row", sectionIndex, row.height.value_or(table.rowHeight));
            made.values["row"] = static_cast<int>(r);
            made.values["where"] = where;
            made.values["touches"] = rowTakesTouches(row);
            made.values["spokenName"] = text(row.accessibilityName);
            made.values["cell"] = cell(row, table, where, made.children);
        }
        sectionView("footer", sectionIndex, section.footerHeight, section.footer);
    }
    KeyedListModel::assignKeys(items);
    return items;
}

void UiStateConverter::table(const std::string& id, const Table& table, KeyedRow& row) {
    row.values.insert({
        {"grouped", table.style == TableStyle::grouped},
        {"background", colorName(table.backgroundColor)},
        {"rowHeight", table.rowHeight},
        {"separators", table.showsSeparators},
        {"scroll", table.scrollEnabled},
        {"selection", table.allowsSelection},
    });
    row.children = tableItems(id, table);
}

QVariant UiStateConverter::body(const QString& place, const UiElement& root) {
    KeyedRow row = element(root);
    // One row keyed by its kind: a body of another kind is another row, drawn by a delegate of its
    // kind that is made with its own children's model.
    row.key = row.kind;
    auto found = models_.find(place);
    ModelPointer model = found != models_.end() ? std::move(found->second) : ModelPointer(new KeyedListModel);
    if (found != models_.end()) {
        models_.erase(found);
    }
    std::vector<KeyedRow> rows;
    rows.push_back(std::move(row));
    model->update(std::move(rows));
    QVariant published = QVariant::fromValue<QObject*>(model.get());
    modelsInUse_[place] = std::move(model);
    return published;
}

QVariantMap UiStateConverter::screen(const QString& layer, const ScreenState& screen) {
    QVariantMap map;
    map["name"] = text(screen.screen);
    map["stack"] = texts(screen.stack);
    if (screen.navigationBar) {
        const NavigationBarState& bar = *screen.navigationBar;
        map["bar"] = QVariantMap{
            {"style", nameOf(barStyleName(bar.bar.style))},
            {"scrolledUnderStyle", nameOf(barStyleName(bar.bar.scrolledUnderStyle))},
            {"titleStyled", bar.bar.titleTextStyled},
            {"title", text(bar.title)},
            {"left", barButtons(bar.leftItems)},
            {"right", barButtons(bar.rightItems)},
        };
    } else {
        map["bar"] = QVariant();
    }
    map["background"] = optionalColor(screen.backgroundColor);
    map["body"] = body(layer + QLatin1Char('/') + text(screen.screen), screen.body);
    return map;
}

QVariantMap UiStateConverter::appearance(const UiAppearance& appearance) {
    const Palette& p = appearance.palette;
    QVariantMap palette{
        {"background", colorName(p.background)},
        {"surface", colorName(p.surface)},
        {"text", colorName(p.text)},
        {"secondaryText", colorName(p.secondaryText)},
        {"placeholder", colorName(p.placeholder)},
        {"tint", colorName(p.tint)},
        {"tintText", colorName(p.tintText)},
        {"onTint", colorName(p.onTint)},
        {"border", colorName(p.border)},
        {"separator", colorName(p.separator)},
        {"highlight", colorName(p.highlight)},
        {"menuBackground", colorName(p.menuBackground)},
        {"destructive", colorName(p.destructive)},
        {"plate", colorName(p.plate)},
        {"ink", colorName(p.ink)},
        {"scrim", colorName(p.scrim)},
        {"noticeBackground", colorName(p.noticeBackground)},
        {"noticeText", colorName(p.noticeText)},
    };
    return QVariantMap{{"scheme", nameOf(colorSchemeName(appearance.scheme))},
                       {"dark", appearance.scheme == ColorScheme::dark},
                       {"textScale", appearance.textScale},
                       {"palette", palette}};
}

void UiStateConverter::startPass(const UiAppearance& appearance) {
    appearance_ = appearance;
}

void UiStateConverter::finishPass() {
    // The models of bodies no longer shown go once the window has taken the new state.
    models_ = std::move(modelsInUse_);
    modelsInUse_.clear();
}

}  // namespace ost
