#include "UiStateText.h"

#include <fmt/format.h>

#include <cmath>

#include "Overloaded.h"
#include "model/OSTStringAdditions.h"
#include "platform/TerminalText.h"

namespace ost {

namespace {

// Short local name for the public quoting function, so that text quoted here and text quoted by
// other callers follow the same rules.
std::string inQuotes(std::string_view text) {
    return quotedStateText(text);
}

// Two upper-case digits per channel, zero-padded so the width stays fixed: red 255, green 128,
// blue 10 gives "#FF800A".
std::string hex(Color color) {
    return fmt::format("#{:02X}{:02X}{:02X}", color.red, color.green, color.blue);
}

// The ordinary role yields nothing, so a plain content image carries no extra word.
std::string_view roleText(ImageRole role) {
    switch (role) {
        case ImageRole::content:
            return "";
        case ImageRole::backdrop:
            return " backdrop";
        case ImageRole::thumbnail:
            return " thumbnail";
    }
    return "";
}

// An element without an id adds nothing to its line; "signInButton" adds " [signInButton]".
std::string idOf(std::string_view id) {
    return id.empty() ? std::string() : fmt::format(" [{}]", id);
}

// Collects the output in one string. element() and children() call each other to walk the tree,
// and table rows and headers with content of their own come back through children(), so nesting
// may go to any depth.
class Writer {
  public:
    // Two spaces per level, so indent 3 starts the text at column 6. The indent must not be
    // negative: the cast to an unsigned size would turn it into a huge count. The text should hold
    // no raw line break, or the rest of it would lose its indent.
    void line(int indent, std::string_view text) {
        out_.append(static_cast<std::size_t>(indent) * 2, ' ');
        out_ += text;
        out_ += '\n';
    }
    // Moves the text out, so call it last: what the writer holds afterwards is unspecified.
    std::string take() { return std::move(out_); }

    void element(const UiElement& element, int indent);
    void screen(const ScreenState& screen, int indent);
    void alert(const AlertState& alert, int indent);

  private:
    // Writes the siblings in order at exactly the indent given; the caller adds the level for its
    // children.
    void children(const std::vector<UiElement>& elements, int indent) {
        for (const auto& child : elements) {
            element(child, indent);
        }
    }
    void table(const UiElement& element, const Table& table, int indent);
    void header(std::string_view where, const TableHeaderView& view, double height, int indent);
    void row(IndexPath path, const TableRow& row, int indent);

    std::string out_;
};

// Lists what departs from the defaults, in a fixed order so that equal looks give equal text. A
// bordered, rounded element on white gives " border rounded background #FFFFFF"; an untouched
// Decoration gives an empty string.
std::string decoration(const Decoration& look) {
    std::string text;
    if (look.systemBorder) {
        text += " border";
    }
    if (look.systemCornerRadius) {
        text += " rounded";
    }
    if (look.backgroundColor) {
        text += " background " + hex(*look.backgroundColor);
    }
    if (look.alpha != 1) {
        text += fmt::format(" alpha {}", look.alpha);
    }
    return text;
}

std::string points(std::string_view name, double value) {
    return value != 0 ? fmt::format(" {} {}", name, value) : std::string();
}

// How wide the element is drawn where the kit said so (KitWidths.h).
std::string widths(const UiElement& element) {
    std::string text;
    switch (element.rowWidth) {
        case RowWidth::natural:
            break;
        case RowWidth::upToRow:
            text += " up to row";
            break;
        case RowWidth::share:
            text += " shares row";
            break;
    }
    return text + points("at most", element.maxWidth);
}

void Writer::element(const UiElement& element, int indent) {
    std::string head = std::string(kindName(element.kind())) + idOf(element.id);
    std::string look = points("edge", element.sideMargin) + widths(element) + decoration(element.decoration);
    std::visit(
        Overloaded{
            [&](const Stack& payload) {
                std::string gap = points("spacing", payload.spacing) +
                                  points("top padding", payload.topPadding) +
                                  points("bottom padding", payload.bottomPadding);
                line(indent,
                     (payload.axis == Axis::vertical ? "vstack" : "hstack") + idOf(element.id) + gap + look);
                children(payload.children, indent + 1);
            },
            [&](const Label& payload) {
                std::string text = head + " " + inQuotes(payload.text);
                if (payload.alignment != TextAlignment::leading) {
                    text += payload.alignment == TextAlignment::centre ? " centred" : " trailing";
                }
                if (payload.font) {
                    text += fmt::format(" font {} {}", payload.font->name, payload.font->size);
                }
                if (payload.color) {
                    text += " colour " + hex(*payload.color);
                }
                line(indent, text + look);
            },
            [&](const Image& payload) {
                std::string text = head + (payload.address.empty() ? " " + payload.name
                                                                   : " address " + inQuotes(payload.address));
                line(indent, text + (payload.highlighted ? " highlighted" : "") +
                                 std::string(roleText(payload.role)) + look);
            },
            [&](const Button& payload) {
                std::string text = head;
                if (!payload.title.empty()) {
                    text.append(" ").append(inQuotes(payload.title));
                }
                if (!payload.imageName.empty()) {
                    text += " image " + payload.imageName;
                }
                if (payload.style != ButtonStyle::plain) {
                    text += fmt::format(" {}", buttonStyleName(payload.style));
                }
                line(indent, text + (payload.enabled ? "" : " disabled") + look);
            },
            [&](const TextField& payload) {
                std::string text =
                    head + " " +
                    inQuotes(payload.secure ? std::string(payload.text.size(), '*') : payload.text);
                if (!payload.placeholder.empty()) {
                    text += " placeholder " + inQuotes(payload.placeholder);
                }
                if (payload.secure) {
                    text += " secure";
                }
                if (payload.keyboard != Keyboard::standard) {
                    text += fmt::format(" keyboard {}", keyboardName(payload.keyboard));
                }
                if (payload.returnKey == ReturnKey::done) {
                    text += " return-done";
                }
                if (payload.insetText) {
                    text += " inset";
                }
                if (payload.focused) {
                    text += " focused";
                }
                line(indent, text + (payload.enabled ? "" : " disabled") + look);
            },
            [&](const TextView& payload) {
                std::string text = head + " " + inQuotes(payload.text);
                if (!payload.editable) {
                    text += " read-only";
                }
                if (payload.returnKey == ReturnKey::done) {
                    text += " return-done";
                }
                if (payload.focused) {
                    text += " focused";
                }
                line(indent, text + look);
            },
            [&](const Switch& payload) {
                line(indent,
                     head + (payload.on ? " on" : " off") + (payload.enabled ? "" : " disabled") + look);
            },
            [&](const Table& payload) { table(element, payload, indent); },
            [&](const Grid& payload) {
                line(indent, fmt::format("{} {} columns tile {:g} x {:g}{}{}", head, payload.columns,
                                         payload.tileWidth, payload.tileHeight,
                                         points("spacing", payload.spacing), look));
                for (std::size_t i = 0; i < payload.tiles.size(); ++i) {
                    const Tile& tile = payload.tiles[i];
                    line(indent + 1, fmt::format("[0.{}] tile {} image {}{}", i, inQuotes(tile.text),
                                                 tile.imageName, tile.enabled ? "" : " disabled"));
                }
            },
            [&](const Picker& payload) {
                line(indent, fmt::format("{} selected {}{}", head, payload.selectedRow, look));
                for (std::size_t i = 0; i < payload.rows.size(); ++i) {
                    bool selected = static_cast<int>(i) == payload.selectedRow;
                    line(indent + 1,
                         fmt::format("{} {} {}", selected ? '>' : '-', i, inQuotes(payload.rows[i])));
                }
            },
            [&](const Stepper& payload) {
                line(indent, fmt::format("{} {} ({}..{} step {}){}", head, payload.value, payload.minimum,
                                         payload.maximum, payload.step, look));
            },
            [&](const SegmentedControl& payload) {
                std::string text = head;
                for (std::size_t i = 0; i < payload.segments.size(); ++i) {
                    bool selected = static_cast<int>(i) == payload.selectedSegment;
                    text += fmt::format(" {}{}{}", selected ? "<" : "", inQuotes(payload.segments[i]),
                                        selected ? ">" : "");
                }
                line(indent, text + look);
            },
            [&](const SearchBar& payload) {
                std::string text = head + " " + inQuotes(payload.text);
                if (!payload.placeholder.empty()) {
                    text += " placeholder " + inQuotes(payload.placeholder);
                }
                line(indent, text + (payload.active ? " active" : "") + look);
            },
            [&](const RichText& payload) {
                constexpr std::size_t kShown = 60;
                std::string excerpt =
                    payload.html.substr(0, kShown) + (payload.html.size() > kShown ? "..." : "");
                line(indent, fmt::format("{} {} chars {} base {}{}{}", head, payload.html.size(),
                                         inQuotes(excerpt), inQuotes(payload.baseFolder),
                                         payload.scrollEnabled ? "" : " no-scroll", look));
            },
            [&](const Map& payload) {
                line(indent, fmt::format("{} centre {},{} {} span {}x{}{}{}", head, payload.centre.latitude,
                                         payload.centre.longitude, inQuotes(payload.centreText),
                                         payload.latitudeDelta, payload.longitudeDelta,
                                         payload.showsUserLocation ? " user-location" : "", look));
                for (const auto& pin : payload.pins) {
                    line(indent + 1,
                         fmt::format("pin {} {},{} {}", inQuotes(pin.title), pin.coordinate.latitude,
                                     pin.coordinate.longitude, inQuotes(pin.subtitle)));
                }
            },
            [&](const Barcode& payload) {
                line(indent, fmt::format("{} {} {}x{}{}", head, inQuotes(payload.text), payload.width,
                                         payload.height, look));
            },
            [&](const Panel& payload) {
                std::string text = head;
                if (payload.color) {
                    text.append(" ").append(hex(*payload.color));
                }
                if (payload.opacity != 1) {
                    text += fmt::format(" opacity {}", payload.opacity);
                }
                if (!payload.children.empty()) {
                    text += points("padding", payload.padding) + points("spacing", payload.spacing);
                }
                line(indent, text + look);
                children(payload.children, indent + 1);
            },
            [&](const Placeholder& payload) {
                line(indent, head + look);
                children(payload.content, indent + 1);
            }},
        element.payload);
}

// Describes a section's header or footer view on one line. A custom view yields just its name
// here, because its elements need lines of their own, which Writer::header adds. The handlers must
// all return std::string, since std::visit requires one result type.
std::string describeHeader(const TableHeaderView& view) {
    std::string name = headerName(view);
    return std::visit(Overloaded{[&](const OSTLabelAndSeparatorHeaderCell& kind) -> std::string {
                                     return name + " " + inQuotes(kind.text);
                                 },
                                 [&](const OSTImageLabelAndSeparatorHeaderCell& kind) -> std::string {
                                     return name + " image " + kind.leftImageName + " " + inQuotes(kind.text);
                                 },
                                 [&](const OSTTwoLabelAndSeparatorHeaderCell& kind) -> std::string {
                                     // The bar separates the left text from the right; both are
                                     // written even when empty, so their places stay clear.
                                     return name + " " + inQuotes(kind.leftText) + " | " +
                                            inQuotes(kind.rightText) +
                                            (kind.addsRightPadding ? " padded" : "") +
                                            (kind.separatorVisible ? " separator" : "") +
                                            (kind.emphasized ? " emphasized" : "");
                                 },
                                 [&](const OSTSeparatorHeaderCell&) { return name; },
                                 [&](const CustomHeaderView&) { return name; }},
                      view);
}

// Does for cells what describeHeader does for header views. Where a cell holds a control, its
// fixed id appears in brackets, since an event for that control needs the id together with the row
// number that Writer::row puts in front.
std::string describeCell(const TableCell& cell) {
    std::string name = cellName(cell);
    return std::visit(
        Overloaded{[&](const OSTLabelAndSeparatorTableViewCell& kind) -> std::string {
                       // centred() is asked of the cell rather than worked out here, so the text
                       // follows the cell's own rule.
                       return name + " " + inQuotes(kind.text) + (kind.displaysArrow ? " arrow" : "") +
                              (kind.centred() ? " centred" : "");
                   },
                   [&](const OSTTwoLabelAndSeparatorTableViewCell& kind) -> std::string {
                       return name + " " + inQuotes(kind.leftText) + " | " + inQuotes(kind.rightText) +
                              (kind.displaysIndicator ? " arrow" : "");
                   },
                   [&](const OSTSelectableLabelAndSeparatorTableViewCell& kind) -> std::string {
                       return name + " " + inQuotes(kind.text) + (kind.indicatorHighlighted ? " chosen" : "");
                   },
                   [&](const OSTSelectableTwoLabelTableViewCell& kind) -> std::string {
                       // `kind` is a reference to const, and a static member cannot be named
                       // through a reference type, so std::decay_t strips it to the plain cell
                       // type first.
                       return fmt::format("{} {} / {} [{}] {}{}", name, inQuotes(kind.headerText),
                                          inQuotes(kind.detailText), std::decay_t<decltype(kind)>::kButtonId,
                                          kind.selectedImageHighlighted ? "selected" : "unselected",
                                          kind.userInteractionEnabled ? "" : " disabled");
                   },
                   [&](const OSTSingleButtonTableViewCell& kind) -> std::string {
                       return fmt::format("{} [{}] {} {}", name, std::decay_t<decltype(kind)>::kButtonId,
                                          inQuotes(kind.title), buttonStyleName(kind.buttonStyle));
                   },
                   [&](const OSTTitleAndSubtitleTableViewCell& kind) -> std::string {
                       return name + " " + inQuotes(kind.title) + " / " + inQuotes(kind.subtitle) +
                              (kind.displaysArrow ? " arrow" : "");
                   },
                   [&](const OSTSpecialInstructionsTableViewCell& kind) -> std::string {
                       return fmt::format("{} [{}] {}", name,
                                          OSTSpecialInstructionsTableViewCell::kTextViewId,
                                          inQuotes(kind.text));
                   },
                   [&](const CustomTableViewCell&) { return name; }},
        cell);
}

void Writer::table(const UiElement& element, const Table& table, int indent) {
    std::string text = fmt::format("table{} {} rows {}", idOf(element.id),
                                   table.style == TableStyle::plain ? "plain" : "grouped", table.rowHeight);
    text += " background " + hex(table.backgroundColor);
    if (table.showsSeparators) {
        text += " separators";
    }
    if (!table.scrollEnabled) {
        text += " no-scroll";
    }
    if (!table.allowsSelection) {
        text += " no-selection";
    }
    text += points("row padding", table.rowPadding) + points("row edge", table.rowEdge);
    line(indent,
         text + points("edge", element.sideMargin) + widths(element) + decoration(element.decoration));
    for (std::size_t s = 0; s < table.sections.size(); ++s) {
        const TableSection& section = table.sections[s];
        line(indent + 1, fmt::format("section {} header height {} footer height {}", s, section.headerHeight,
                                     section.footerHeight));
        if (section.header) {
            header("header", *section.header, section.headerHeight, indent + 2);
        }
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            row(IndexPath{static_cast<int>(s), static_cast<int>(r)}, section.rows[r], indent + 2);
        }
        if (section.footer) {
            header("footer", *section.footer, section.footerHeight, indent + 2);
        }
    }
}

// Serves footers too; `where` is the word that tells them apart. The shared kinds fit on this
// line, while a custom view's elements follow one level deeper.
void Writer::header(std::string_view where, const TableHeaderView& view, double /*height*/, int indent) {
    line(indent, fmt::format("{} {}", where, describeHeader(view)));
    if (auto* custom = std::get_if<CustomHeaderView>(&view)) {
        children(custom->content, indent + 1);
    }
}

// Puts the row's address first, then the cell, then what the row itself adds. The elements of a
// custom cell follow one level deeper.
void Writer::row(IndexPath path, const TableRow& tableRow, int indent) {
    std::string text = fmt::format("[{}.{}] {}", path.section, path.row, describeCell(tableRow.cell));
    // A row without its own height adds nothing, and the table's row height on the first line of
    // the table applies. The automatic height is a marker rather than a measure, so it is written
    // as "auto".
    if (tableRow.height) {
        text += *tableRow.height == kAutomaticRowHeight ? std::string(" height auto")
                                                        : fmt::format(" height {}", *tableRow.height);
    }
    if (!tableRow.accessoryImageName.empty()) {
        text += " accessory " + tableRow.accessoryImageName;
    }
    // This concerns the row by itself. A table that allows no selection says so on its own line,
    // and its rows are not marked for that reason.
    if (!rowTakesTouches(tableRow)) {
        text += " no-touch";
    }
    line(indent, text);
    if (auto* custom = std::get_if<CustomTableViewCell>(&tableRow.cell)) {
        children(custom->content, indent + 1);
    }
}

// The brackets appear even around an empty id, unlike in idOf, so a bar button's line keeps its
// shape.
std::string barButton(const BarButtonState& button) {
    std::string text = fmt::format("[{}]", button.id);
    if (!button.title.empty()) {
        text.append(" ").append(inQuotes(button.title));
    }
    if (!button.imageName.empty()) {
        text += " image " + button.imageName;
    }
    return text;
}

void Writer::screen(const ScreenState& screen, int indent) {
    line(indent, "screen " + screen.screen);
    if (!screen.stack.empty()) {
        std::string stack = "stack";
        for (std::size_t i = 0; i < screen.stack.size(); ++i) {
            stack += (i == 0 ? " " : " > ") + screen.stack[i];
        }
        line(indent + 1, stack);
    }
    if (screen.navigationBar) {
        const auto& bar = *screen.navigationBar;
        const std::string scrolledUnder =
            bar.bar.scrolledUnderStyle == bar.bar.style
                ? ""
                : fmt::format(" scrolled-under {}", barStyleName(bar.bar.scrolledUnderStyle));
        line(indent + 1, fmt::format("bar {}{}{} title {}", barStyleName(bar.bar.style), scrolledUnder,
                                     bar.bar.titleTextStyled ? " styled-title" : "", inQuotes(bar.title)));
        for (const auto& button : bar.leftItems) {
            line(indent + 2, "left " + barButton(button));
        }
        for (const auto& button : bar.rightItems) {
            line(indent + 2, "right " + barButton(button));
        }
    }
    if (screen.backgroundColor) {
        line(indent + 1, "background " + hex(*screen.backgroundColor));
    }
    element(screen.body, indent + 1);
}

void Writer::alert(const AlertState& alert, int indent) {
    line(indent, fmt::format("{} {}", alert.style == AlertControllerStyle::alert ? "alert" : "action sheet",
                             inQuotes(alert.title)));
    if (!alert.message.empty()) {
        line(indent + 1, "message " + inQuotes(alert.message));
    }
    for (std::size_t i = 0; i < alert.actions.size(); ++i) {
        const AlertActionState& action = alert.actions[i];
        std::string named =
            action.id.empty() ? inQuotes(action.title) : action.id + " " + inQuotes(action.title);
        line(indent + 1, fmt::format("{}. {} {}", i + 1, named, actionStyleName(action.style)));
    }
}

}  // namespace

// Quotes text so that it stays on one line and can be read back without doubt. Spaces are evened
// out first, then the characters are escaped one by one, and the finished string with both quotes
// passes through ost_terminalText. Going byte by byte does not disturb UTF-8, because the bytes of
// a multi-byte character never equal the ASCII characters singled out here.
std::string quotedStateText(std::string_view text) {
    // A no-break space reads as a space: it only decides where a drawn line wraps (a time kept
    // with its "am"), which a line of this text never does.
    std::string spaced = ost_withPlainSpaces(text);
    std::string out = "\"";
    for (char c : spaced) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            // Doubling the backslash keeps two inputs apart: a real line break comes out as one
            // backslash and n, a typed backslash followed by n as two backslashes and n.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += ost_escapedControlByte(c);
        }
    }
    // The C1 controls are two bytes in UTF-8.
    return ost_terminalText(out + "\"");
}

// Renders one subtree without window or screen lines. `indent` is the level of the root element,
// and its children start one level deeper.
std::string renderElementText(const UiElement& element, int indent) {
    Writer writer;
    writer.element(element, indent);
    return writer.take();
}

std::string renderUiStateText(const UiState& state) {
    Writer writer;
    writer.line(0, fmt::format("window{}{}", state.windowVisible ? " visible" : " hidden",
                               state.keyWindow ? " key" : ""));
    if (state.screen) {
        writer.screen(*state.screen, 0);
    }
    if (state.sideMenu && state.sideMenu->open) {
        writer.line(0, "side menu open");
        if (state.sideMenu->menu) {
            writer.screen(*state.sideMenu->menu, 1);
        }
    }
    for (std::size_t i = 0; i < state.presented.size(); ++i) {
        const auto& presented = state.presented[i];
        writer.line(0, fmt::format("presented {}{}", i + 1, presented.animated ? " animated" : ""));
        if (auto* screen = std::get_if<ScreenState>(&presented.content)) {
            writer.screen(*screen, 1);
        } else {
            writer.alert(std::get<AlertState>(presented.content), 1);
        }
    }
    if (state.progressHUD) {
        writer.line(0, "progress HUD");
        if (state.progressHUDWaiting) {
            writer.line(1, fmt::format("waiting {} cancel {}", inQuotes(state.progressHUDWaiting->text),
                                       inQuotes(state.progressHUDWaiting->cancelTitle)));
        }
    }
    if (state.notice) {
        writer.line(0, "notice " + inQuotes(*state.notice));
    }
    for (const auto& address : state.handedOffAddresses) {
        writer.line(0, "handed to system " + inQuotes(address));
    }
    if (state.lastTransition) {
        const auto& transition = *state.lastTransition;
        std::string text = fmt::format("last transition {}{}", transitionName(transition.kind),
                                       transition.animated ? " animated" : "");
        if (transition.duration > 0) {
            text += fmt::format(" {}s", transition.duration);
        }
        writer.line(0, text);
    }
    return writer.take();
}

std::string renderAppearanceText(const UiAppearance& appearance) {
    const Palette& p = appearance.palette;
    auto origin = [](bool system) { return system ? "system" : "chosen"; };
    std::string text =
        fmt::format("appearance {} ({}), text {} % ({})\n", colorSchemeName(appearance.scheme),
                    origin(appearance.schemeFollowsSystem), std::lround(appearance.textScale * 100),
                    origin(appearance.textScaleFollowsSystem));
    text += fmt::format(
        "palette background {} surface {} text {} secondary {} placeholder {} tint {} tint-text {} on-tint "
        "{} "
        "border {} separator {} highlight {} menu {} destructive {} plate {} ink {} scrim {} notice {} "
        "notice-text {}\n",
        hex(p.background), hex(p.surface), hex(p.text), hex(p.secondaryText), hex(p.placeholder), hex(p.tint),
        hex(p.tintText), hex(p.onTint), hex(p.border), hex(p.separator), hex(p.highlight),
        hex(p.menuBackground), hex(p.destructive), hex(p.plate), hex(p.ink), hex(p.scrim),
        hex(p.noticeBackground), hex(p.noticeText));
    return text;
}

}  // namespace ost
