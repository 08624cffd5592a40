#include "CompactView.h"

#include <fmt/format.h>

#include <utility>
#include <variant>

#include "PageText.h"
#include "ui/Overloaded.h"
#include "ui/TableCellContent.h"
#include "ui/UiStateText.h"

namespace ost::console {

namespace {

// Compared as a prefix, so that image names with a suffix such as -Highlighted match too.
constexpr std::string_view kSelectionIndicatorImage = "SelectionIndicator";

std::string inQuotes(std::string_view text) {
    return quotedStateText(text);
}

// An element without an id is written with its kind alone, leaving no double space in the line.
std::string withId(std::string_view kind, std::string_view id) {
    return id.empty() ? std::string(kind) : fmt::format("{} {}", kind, id);
}

class Writer {
  public:
    void line(std::string text) {
        out_ += prefix_;
        out_ += text;
        out_ += '\n';
    }
    std::string take() { return std::move(out_); }

    void screen(const ScreenState& screen);
    void alert(const AlertState& alert);

  private:
    // The texts of one table row gather on its [S.R] line; its controls follow on lines of their own.
    struct RowTexts {
        std::vector<std::string> texts{};
        bool arrow = false;
        bool chosen = false;  // the row's selection mark is lit
    };

    void element(const UiElement& element);
    void children(const std::vector<UiElement>& elements) {
        for (const auto& child : elements) {
            element(child);
        }
    }
    void text(std::string_view text);
    void table(const UiElement& element, const Table& table);
    void richText(const UiElement& element, const RichText& page);

    std::string out_;
    std::string prefix_;
    RowTexts* row_ = nullptr;  // while a row's content is written
};

// Inside a table row the text is set aside for the row's own line; elsewhere it becomes a line at
// once. Empty texts leave no trace in either case.
void Writer::text(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (row_ != nullptr) {
        row_->texts.push_back(inQuotes(text));
    } else {
        line(fmt::format("text {}", inQuotes(text)));
    }
}

void Writer::element(const UiElement& element) {
    const std::string& id = element.id;
    std::visit(
        Overloaded{
            [&](const Stack& stack) { children(stack.children); },
            [&](const Panel& panel) { children(panel.children); },
            [&](const Placeholder& placeholder) { children(placeholder.content); },
            [&](const Label& label) { text(label.text); },
            [&](const Image& image) {
                if (image.name == kSmallArrowRightImage && row_ != nullptr) {
                    row_->arrow = true;
                } else if (image.name == kSelectionIndicatorImage && image.highlighted && row_ != nullptr) {
                    row_->chosen = true;
                } else if (!image.address.empty()) {
                    line("picture " + image.address);
                }
            },
            [&](const Button& button) {
                std::string description = withId("button", id);
                if (!button.title.empty()) {
                    description += fmt::format(" {}", inQuotes(button.title));
                } else if (button.imageName.starts_with(kSelectionIndicatorImage)) {
                    description +=
                        button.imageName.ends_with("-Highlighted") ? " (selected)" : " (not selected)";
                } else if (!button.imageName.empty()) {
                    description += " (" + button.imageName + ")";
                }
                if (!button.enabled) {
                    description += " disabled";
                }
                line(description);
            },
            [&](const TextField& field) {
                std::string value = field.secure ? std::string(field.text.size(), '*') : field.text;
                std::string description = withId("field", id) + fmt::format(" {}", inQuotes(value));
                if (field.text.empty() && !field.placeholder.empty()) {
                    description += fmt::format(" placeholder {}", inQuotes(field.placeholder));
                }
                if (field.focused) {
                    description += " focused";
                }
                if (!field.enabled) {
                    description += " disabled";
                }
                line(description);
            },
            [&](const TextView& view) {
                std::string description = withId(view.editable ? "text view" : "text", id);
                line(description + fmt::format(" {}", inQuotes(view.text)) +
                     (view.focused ? " focused" : ""));
            },
            [&](const Switch& control) {
                line(withId("switch", id) + (control.on ? " on" : " off") +
                     (control.enabled ? "" : " disabled"));
            },
            [&](const Table& table) { this->table(element, table); },
            [&](const Grid& grid) {
                for (std::size_t i = 0; i < grid.tiles.size(); ++i) {
                    const Tile& tile = grid.tiles[i];
                    line(fmt::format("tile [0.{}] {}{}", i, inQuotes(tile.text),
                                     tile.enabled ? "" : " (disabled)"));
                }
            },
            [&](const Picker& picker) {
                std::string rows;
                for (std::size_t i = 0; i < picker.rows.size(); ++i) {
                    rows += fmt::format("{}{}{} {}", i == 0 ? "" : ", ",
                                        static_cast<int>(i) == picker.selectedRow ? "*" : "", i,
                                        inQuotes(picker.rows[i]));
                }
                line(withId("picker", id) + ": " + (rows.empty() ? std::string("no rows") : rows));
            },
            [&](const Stepper& stepper) {
                line(fmt::format("{} {} ({} to {})", withId("stepper", id), stepper.value, stepper.minimum,
                                 stepper.maximum));
            },
            [&](const SegmentedControl& control) {
                std::string segments;
                for (std::size_t i = 0; i < control.segments.size(); ++i) {
                    const bool selected = static_cast<int>(i) == control.selectedSegment;
                    segments +=
                        fmt::format(" {}{}{}", selected ? "[" : "", control.segments[i], selected ? "]" : "");
                }
                line(withId("segments", id) + segments);
            },
            [&](const SearchBar& bar) {
                std::string description = withId("search", id) + fmt::format(" {}", inQuotes(bar.text));
                if (bar.text.empty() && !bar.placeholder.empty()) {
                    description += fmt::format(" placeholder {}", inQuotes(bar.placeholder));
                }
                line(description + (bar.active ? " active" : ""));
            },
            [&](const RichText& page) { richText(element, page); },
            [&](const Map& map) {
                std::string description = fmt::format("{} at {:.5f}, {:.5f}", withId("map", id),
                                                      map.centre.latitude, map.centre.longitude);
                for (const auto& pin : map.pins) {
                    description += fmt::format(" pin {}", inQuotes(pin.title));
                }
                line(description);
            },
            [&](const Barcode& barcode) {
                line(withId("barcode", id) + fmt::format(" {}", inQuotes(barcode.text)));
            },
        },
        element.payload);
}

void Writer::table(const UiElement& /*element*/, const Table& table) {
    for (std::size_t s = 0; s < table.sections.size(); ++s) {
        const TableSection& section = table.sections[s];
        if (section.header) {
            element(headerContent(*section.header));
        }
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            const std::string number = fmt::format("[{}.{}] ", s, r);
            RowTexts texts;
            std::string outer = std::exchange(prefix_, prefix_ + number);
            // Controls of the row are written as they come; the row's texts are gathered and written
            // first, in their place, once the row is done.
            std::string before = std::exchange(out_, std::string());
            RowTexts* outerRow = std::exchange(row_, &texts);
            element(cellContent(section.rows[r]));
            row_ = outerRow;
            std::string controls = std::exchange(out_, std::move(before));
            prefix_ = std::move(outer);
            if (texts.chosen) {
                texts.texts.push_back("(selected)");
            }
            if (!texts.texts.empty() || texts.arrow) {
                std::string joined;
                for (const auto& text : texts.texts) {
                    joined += (joined.empty() ? "" : " ") + text;
                }
                line(number + joined + (texts.arrow ? (joined.empty() ? ">" : " >") : ""));
            }
            out_ += controls;
        }
        if (section.footer) {
            element(headerContent(*section.footer));
        }
    }
}

// Writes its lines directly instead of through text, so a page inside a table row is not squeezed
// into the row's text line. The links of one page share the element's id and are told apart by
// their address.
void Writer::richText(const UiElement& element, const RichText& page) {
    PageText text = PageText::read(page.html);
    if (!text.title.empty()) {
        line(fmt::format("page title {}", inQuotes(text.title)));
    }
    for (const auto& block : text.blocks) {
        line(fmt::format("text {}", inQuotes(block)));
    }
    for (const auto& link : text.links) {
        line(fmt::format("{} {} {}", withId("link", element.id), link.address, inQuotes(link.text)));
    }
}

void Writer::screen(const ScreenState& screen) {
    std::string heading = "screen " + screen.screen;
    if (screen.navigationBar && !screen.navigationBar->title.empty()) {
        heading += fmt::format(" {}", inQuotes(screen.navigationBar->title));
    }
    line(heading);
    if (screen.navigationBar) {
        // Gathered first so that a bar without buttons leaves no line at all. Left items come
        // before right items.
        std::string buttons;
        auto add = [&](const BarButtonState& button) {
            buttons += fmt::format(" {}", button.id);
            if (!button.title.empty()) {
                buttons += fmt::format(" {}", inQuotes(button.title));
            }
        };
        for (const auto& button : screen.navigationBar->leftItems) {
            add(button);
        }
        for (const auto& button : screen.navigationBar->rightItems) {
            add(button);
        }
        if (!buttons.empty()) {
            line("bar" + buttons);
        }
    }
    element(screen.body);
}

void Writer::alert(const AlertState& alert) {
    std::string heading =
        fmt::format("{} {}", alert.style == AlertControllerStyle::alert ? "alert" : "action sheet",
                    inQuotes(alert.title));
    if (!alert.message.empty()) {
        heading += fmt::format(" {}", inQuotes(alert.message));
    }
    line(heading);
    for (std::size_t i = 0; i < alert.actions.size(); ++i) {
        const AlertActionState& action = alert.actions[i];
        line(action.id.empty() ? fmt::format("  {}. {}", i + 1, action.title)
                               : fmt::format("  {}. {} {}", i + 1, action.id, inQuotes(action.title)));
    }
}

}  // namespace

std::string CompactView::render(const UiState& state) {
    Writer writer;
    if (state.notice) {
        writer.line("notice " + inQuotes(*state.notice));
    }
    // A screen presented over the whole window hides what lies beneath it; only the top one is shown.
    const ScreenState* shown = state.screen ? &*state.screen : nullptr;
    for (const auto& presented : state.presented) {
        if (auto* screen = std::get_if<ScreenState>(&presented.content)) {
            shown = screen;
        }
    }
    if (shown != nullptr) {
        writer.screen(*shown);
    }
    if (state.sideMenu && state.sideMenu->open && state.sideMenu->menu) {
        writer.line("side menu open");
        writer.screen(*state.sideMenu->menu);
    }
    for (const auto& presented : state.presented) {
        if (auto* alert = std::get_if<AlertState>(&presented.content)) {
            writer.alert(*alert);
        }
    }
    if (state.progressHUD) {
        writer.line("progress indicator (input blocked)");
        if (state.progressHUDWaiting) {
            writer.line(fmt::format("  \"{}\" [{}] (hud cancel)", state.progressHUDWaiting->text,
                                    state.progressHUDWaiting->cancelTitle));
        }
    }
    for (const auto& address : state.handedOffAddresses) {
        writer.line("handed to the system " + address);
    }
    return writer.take();
}

}  // namespace ost::console
