#include "AppearanceResolver.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "TableRow.h"

namespace ost {

namespace {

constexpr std::string_view kBrandLogoFolder = "ResourceBundles/BrandLogos.bundle/";
// From this text scale on, a row of buttons is laid out as a column.
constexpr double kStackedButtonsScale = 1.5;

class Resolver {
  public:
    explicit Resolver(const UiAppearance& appearance)
        : appearance_(appearance), dark_(appearance.scheme == ColorScheme::dark) {}

    void screen(ScreenState& screen) {
        if (screen.backgroundColor) {
            screen.backgroundColor = fill(*screen.backgroundColor);
        }
        if (screen.navigationBar) {
            for (auto* items : {&screen.navigationBar->leftItems, &screen.navigationBar->rightItems}) {
                for (BarButtonState& item : *items) {
                    scale(item.titleFont);
                }
            }
        }
        element(screen.body);
    }

  private:
    Color text(Color asked) const {
        const Palette& p = palette();
        if (asked == ost_systemTextColor()) {
            return p.text;
        }
        if (asked == ost_systemBlueColor()) {
            return p.tintText;
        }
        // The light grey some screens give secondary lines would not read as text.
        if (asked == ost_systemPlaceholderTextColor()) {
            return p.secondaryText;
        }
        if (asked == ost_whiteColor()) {
            return p.onTint;
        }
        if (asked == ost_blackColor() && lightPalette_ == 0 && dark_) {
            return p.text;
        }
        return asked;
    }

    Color fill(Color asked) const {
        const Palette& p = palette();
        if (asked == ost_systemBackgroundColor()) {
            return p.background;
        }
        if (asked == ost_whiteColor()) {
            return p.surface;
        }
        if (asked == ost_systemBlueColor()) {
            return p.tint;
        }
        if (asked == ost_tableCellSeparatorColor()) {
            return p.separator;
        }
        if (asked == ost_menuBackgroundColor()) {
            return p.menuBackground;
        }
        if (asked == ost_blackColor()) {
            return p.scrim;
        }
        return asked;
    }

    const Palette& palette() const { return lightPalette_ > 0 ? light_ : appearance_.palette; }

    void scale(std::optional<Font>& font) const {
        if (font) {
            font->size *= appearance_.textScale;
        }
    }

    double height(double points) const {
        return points > kNoHeaderHeight ? points * appearance_.textScale : points;
    }

    void element(UiElement& element) {
        if (element.decoration.backgroundColor) {
            element.decoration.backgroundColor = fill(*element.decoration.backgroundColor);
        }
        std::visit([&](auto& payload) { this->payload(element, payload); }, element.payload);
    }

    void children(std::vector<UiElement>& elements) {
        for (UiElement& child : elements) {
            element(child);
        }
    }

    void payload(UiElement& /*element*/, Stack& stack) {
        // At a large text size buttons side by side would run past the screen's edge: the row's
        // buttons go one under the other.
        if (stack.axis == Axis::horizontal && appearance_.textScale >= kStackedButtonsScale &&
            stack.children.size() > 1 &&
            std::all_of(stack.children.begin(), stack.children.end(),
                        [](const UiElement& child) { return child.as<Button>() != nullptr; })) {
            stack.axis = Axis::vertical;
        }
        children(stack.children);
    }
    void payload(UiElement& /*element*/, Label& label) {
        if (label.color) {
            label.color = text(*label.color);
        } else if (dark_ && lightPalette_ > 0) {
            // The front end's default text would follow the appearance, not the band.
            label.color = light_.text;
        }
        scale(label.font);
    }
    void payload(UiElement& element, Image& image) {
        if (dark_ && lightPalette_ == 0 && std::string_view(image.name).starts_with(kBrandLogoFolder)) {
            element.decoration.backgroundColor = appearance_.palette.plate;
            element.decoration.systemCornerRadius = true;
        }
    }
    void payload(UiElement& /*element*/, Button& /*button*/) {}  // painted by its style
    void payload(UiElement& /*element*/, TextField& /*field*/) {}
    void payload(UiElement& /*element*/, TextView& /*view*/) {}
    void payload(UiElement& /*element*/, Switch& /*control*/) {}
    void payload(UiElement& /*element*/, Table& table) {
        table.backgroundColor = fill(table.backgroundColor);
        if (table.rowHeight > 0) {
            table.rowHeight *= appearance_.textScale;
        }
        for (TableSection& section : table.sections) {
            section.headerHeight = height(section.headerHeight);
            section.footerHeight = height(section.footerHeight);
            header(section.header);
            header(section.footer);
            for (TableRow& row : section.rows) {
                if (row.height && *row.height > 0) {
                    *row.height *= appearance_.textScale;
                }
                if (auto* own = std::get_if<CustomTableViewCell>(&row.cell)) {
                    children(own->content);
                }
            }
        }
    }
    void payload(UiElement& /*element*/, Grid& /*grid*/) {}
    void payload(UiElement& /*element*/, Picker& /*picker*/) {}
    void payload(UiElement& /*element*/, Stepper& /*stepper*/) {}
    void payload(UiElement& /*element*/, SegmentedControl& /*control*/) {}
    void payload(UiElement& /*element*/, SearchBar& /*bar*/) {}
    void payload(UiElement& /*element*/, RichText& /*text*/) {}
    void payload(UiElement& /*element*/, Map& /*map*/) {}
    void payload(UiElement& /*element*/, Barcode& /*barcode*/) {}  // always on the plate, in ink
    void payload(UiElement& /*element*/, Panel& panel) {
        // A translucent white band over a picture stays light, and so does what is written on it.
        bool lightBand = panel.color == ost_whiteColor() && panel.opacity < 1;
        if (panel.color && !lightBand) {
            panel.color = fill(*panel.color);
        }
        lightPalette_ += lightBand ? 1 : 0;
        children(panel.children);
        lightPalette_ -= lightBand ? 1 : 0;
    }
    void payload(UiElement& /*element*/, Placeholder& placeholder) { children(placeholder.content); }

    void header(std::optional<TableHeaderView>& view) {
        if (!view) {
            return;
        }
        if (auto* own = std::get_if<CustomHeaderView>(&*view)) {
            children(own->content);
        }
    }

    const UiAppearance& appearance_;
    const Palette light_ = ost_lightPalette();
    bool dark_;
    int lightPalette_ = 0;  // how many light bands hold the element being resolved
};

}  // namespace

void ost_applyAppearance(UiState& state) {
    Resolver resolver(state.appearance);
    if (state.sideMenu && state.sideMenu->menu) {
        resolver.screen(*state.sideMenu->menu);
    }
    if (state.screen) {
        resolver.screen(*state.screen);
    }
    for (PresentedState& layer : state.presented) {
        if (auto* shown = std::get_if<ScreenState>(&layer.content)) {
            resolver.screen(*shown);
        }
    }
}

ButtonAppearance ost_buttonAppearance(ButtonStyle style, const UiAppearance& appearance) {
    ButtonAppearance look = ost_buttonAppearance(style);
    const Palette& p = appearance.palette;
    switch (style) {
        case ButtonStyle::blueFontAndWhiteBackground:
            look.titleColor = p.tintText;
            look.backgroundColor = p.surface;
            break;
        case ButtonStyle::whiteFontAndBlueBackground:
            look.titleColor = p.onTint;
            look.backgroundColor = p.tint;
            break;
        case ButtonStyle::plain:
            break;
    }
    if (look.titleFont) {
        look.titleFont->size *= appearance.textScale;
    }
    return look;
}

}  // namespace ost
