#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "platform/SettableSystemAppearance.h"
#include "support/TestContext.h"
#include "ui/AppearanceResolver.h"
#include "ui/AppearanceSettings.h"
#include "ui/Palette.h"
#include "ui/UiStateText.h"

namespace ost {
namespace {

TEST(Palette, EveryTextReadsOnTheGroundsItIsDrawnOnInBothAppearances) {
    struct Pair {
        const char* name;
        Color Palette::*foreground;
        Color Palette::*ground;
        double least;
    };
    const std::vector<Pair> pairs{
        {"body text on the background", &Palette::text, &Palette::background, 4.5},
        {"body text on a row", &Palette::text, &Palette::surface, 4.5},
        {"secondary lines on the background", &Palette::secondaryText, &Palette::background, 4.5},
        {"secondary lines on a row", &Palette::secondaryText, &Palette::surface, 4.5},
        {"placeholders in a field", &Palette::placeholder, &Palette::surface, 4.5},
        // A field's text runs up to the line around it.
        {"placeholders against a field's line", &Palette::placeholder, &Palette::border, 4.5},
        {"typed text against a field's line", &Palette::text, &Palette::border, 4.5},
        {"tinted text on a row", &Palette::tintText, &Palette::surface, 4.5},
        {"tinted text on the background", &Palette::tintText, &Palette::background, 4.5},
        {"titles on the tint", &Palette::onTint, &Palette::tint, 4.5},
        {"menu rows", &Palette::onTint, &Palette::menuBackground, 4.5},
        {"destructive titles on a sheet", &Palette::destructive, &Palette::surface, 4.5},
        {"the notice", &Palette::noticeText, &Palette::noticeBackground, 4.5},
        {"a barcode's bars", &Palette::ink, &Palette::plate, 4.5},
        {"text on a touched row", &Palette::text, &Palette::highlight, 4.5},
        {"a switch that is on, against a row", &Palette::tint, &Palette::surface, 3},
    };
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        Palette palette = ost_palette(scheme);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(std::string(colorSchemeName(scheme)) + ": " + pair.name);
            EXPECT_GE(ost_contrastRatio(palette.*pair.foreground, palette.*pair.ground), pair.least);
        }
    }
}

TEST(Palette, ContrastRatioMatchesTheDefinitionsEnds) {
    EXPECT_NEAR(ost_contrastRatio(ost_blackColor(), ost_whiteColor()), 21, 1e-9);
    EXPECT_NEAR(ost_contrastRatio(ost_whiteColor(), ost_blackColor()), 21, 1e-9);
    EXPECT_NEAR(ost_contrastRatio(ost_systemTextColor(), ost_systemTextColor()), 1, 1e-9);
    // The grey most often quoted as the lightest that reads on white.
    EXPECT_NEAR(ost_contrastRatio(Color{118, 118, 118}, ost_whiteColor()), 4.54, 0.01);
}

UiElement labelled(std::string id, Color color, double size) {
    return UiElement(std::move(id),
                     Label{.text = "words", .font = Font{"HelveticaNeue", size}, .color = color});
}

// The table's section header's own label (find looks into rows, not headers).
const Label& headerLabel(const UiElement& body) {
    const Table& table = *findElement(body, "tableView")->as<Table>();
    const auto& header = std::get<CustomHeaderView>(*table.sections.at(0).header);
    return *header.content.at(0).as<Label>();
}

const Label& labelIn(const UiElement& body, const char* id) {
    const UiElement* found = findElement(body, id);
    EXPECT_NE(found, nullptr) << id;
    return *found->as<Label>();
}

// A screen using every palette colour a screen names, in the places they are named.
UiState stateWithEveryColour(ColorScheme scheme, double textScale) {
    Table table;
    table.backgroundColor = ost_systemBackgroundColor();
    table.rowHeight = 47;
    table.sections.push_back(TableSection{
        .header =
            TableHeaderView(CustomHeaderView{"Header", {labelled("header", ost_systemTextColor(), 14)}}),
        .headerHeight = 42,
        .rows = {TableRow(CustomTableViewCell{"Cell", {labelled("inRow", ost_systemBlueColor(), 16)}}),
                 TableRow(OSTLabelAndSeparatorTableViewCell{})},
        .footerHeight = kNoHeaderHeight,
    });
    table.sections[0].rows[0].height = 63;
    table.sections[0].rows[1].height = kAutomaticRowHeight;
    Decoration card;
    card.backgroundColor = ost_whiteColor();
    ScreenState screen;
    screen.backgroundColor = ost_systemBackgroundColor();
    screen.navigationBar = NavigationBarState{};
    screen.navigationBar->rightItems.push_back(
        BarButtonState{.id = "done", .titleFont = ost_buttonTitleFont()});
    screen.body = vstack({
        labelled("body", ost_systemTextColor(), 16),
        labelled("secondary", ost_systemPlaceholderTextColor(), 13),
        labelled("onPicture", ost_whiteColor(), 24),
        UiElement("card", Stack{}, card),
        UiElement("band", Panel{ost_whiteColor(),
                                0.3,
                                {labelled("onBand", ost_systemTextColor(), 18),
                                 UiElement("plainOnBand", Label{.text = "no colour of its own"})}}),
        UiElement("shade", Panel{ost_blackColor(), 0.8, {labelled("onShade", ost_whiteColor(), 18)}}),
        UiElement("logo", Image{.name = "ResourceBundles/BrandLogos.bundle/Harbour"}),
        UiElement("photo", Image{.name = "RoomPhoto"}),
        labelled("ownColour", Color{12, 140, 90}, 16),
        UiElement("tableView", table),
    });
    UiState state;
    state.screen = screen;
    state.appearance.scheme = scheme;
    state.appearance.palette = ost_palette(scheme);
    state.appearance.textScale = textScale;
    ost_applyAppearance(state);
    return state;
}

TEST(AppearanceResolver, TheDarkPaletteTakesEachColourThePlaceItHas) {
    UiState state = stateWithEveryColour(ColorScheme::dark, 1);
    const Palette dark = ost_darkPalette();
    const UiElement& body = state.screen->body;
    EXPECT_EQ(state.screen->backgroundColor, dark.background);
    EXPECT_EQ(labelIn(body, "body").color, dark.text);
    EXPECT_EQ(labelIn(body, "secondary").color, dark.secondaryText);
    EXPECT_EQ(labelIn(body, "onPicture").color, ost_whiteColor());
    EXPECT_EQ(findElement(body, "card")->decoration.backgroundColor, dark.surface);
    EXPECT_EQ(headerLabel(body).color, dark.text);
    EXPECT_EQ(labelIn(body, "inRow").color, dark.tintText);
    EXPECT_EQ(findElement(body, "tableView")->as<Table>()->backgroundColor, dark.background);
    EXPECT_EQ(labelIn(body, "ownColour").color, (Color{12, 140, 90}));
    // A light band over a picture stays light, and so does its text.
    EXPECT_EQ(findElement(body, "band")->as<Panel>()->color, ost_whiteColor());
    EXPECT_EQ(labelIn(body, "onBand").color, ost_lightPalette().text);
    EXPECT_EQ(labelIn(body, "plainOnBand").color, ost_lightPalette().text);
    EXPECT_EQ(findElement(body, "shade")->as<Panel>()->color, dark.scrim);
    EXPECT_EQ(labelIn(body, "onShade").color, ost_whiteColor());
    // The logo brings its light ground: it gets a plate; a photo does not.
    EXPECT_EQ(findElement(body, "logo")->decoration.backgroundColor, dark.plate);
    EXPECT_FALSE(findElement(body, "photo")->decoration.backgroundColor.has_value());
}

TEST(AppearanceResolver, TheLightPaletteKeepsTheScreensColoursButReadableTints) {
    UiState state = stateWithEveryColour(ColorScheme::light, 1);
    const UiElement& body = state.screen->body;
    EXPECT_EQ(state.screen->backgroundColor, ost_systemBackgroundColor());
    EXPECT_EQ(labelIn(body, "body").color, ost_systemTextColor());
    EXPECT_EQ(findElement(body, "card")->decoration.backgroundColor, ost_whiteColor());
    EXPECT_EQ(labelIn(body, "inRow").color, ost_lightPalette().tintText);
    EXPECT_EQ(labelIn(body, "secondary").color, ost_lightPalette().secondaryText);
    EXPECT_FALSE(findElement(body, "logo")->decoration.backgroundColor.has_value());
    // The default text colour is the light one already.
    EXPECT_FALSE(labelIn(body, "plainOnBand").color.has_value());
}

TEST(AppearanceResolver, FontsRowsAndHeadersGrowWithTheTextScale) {
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        UiState state = stateWithEveryColour(ColorScheme::light, scale);
        const UiElement& body = state.screen->body;
        EXPECT_EQ(labelIn(body, "body").font->size, 16 * scale);
        EXPECT_EQ(headerLabel(body).font->size, 14 * scale);
        EXPECT_EQ(labelIn(body, "onBand").font->size, 18 * scale);
        EXPECT_EQ(state.screen->navigationBar->rightItems[0].titleFont->size, 14 * scale);
        const Table& table = *findElement(body, "tableView")->as<Table>();
        EXPECT_EQ(table.rowHeight, 47 * scale);
        EXPECT_EQ(table.sections[0].headerHeight, 42 * scale);
        EXPECT_EQ(table.sections[0].rows[0].height, 63 * scale);
        // What sizes itself, and what shows nothing, stays as it was.
        EXPECT_EQ(table.sections[0].rows[1].height, kAutomaticRowHeight);
        EXPECT_EQ(table.sections[0].footerHeight, kNoHeaderHeight);
    }
}

// Buttons side by side run past a phone's edge at a large text size: from 150 % a row of buttons is
// laid out as a column; a row that holds anything else keeps its shape.
TEST(AppearanceResolver, ARowOfButtonsBecomesAColumnAtALargeTextSize) {
    for (double scale : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        ScreenState screen;
        screen.body = vstack({
            hstack({UiElement("details", Button{.title = "Reservation Details"}),
                    UiElement("calendar", Button{.title = "Calendar"})}),
            hstack({UiElement("name", Label{.text = "Use my Location"}), UiElement("on", Switch{})}),
            hstack({UiElement("only", Button{.title = "Share"})}),
        });
        UiState state;
        state.screen = screen;
        state.appearance.palette = ost_palette(ColorScheme::light);
        state.appearance.textScale = scale;
        ost_applyAppearance(state);
        const auto& rows = state.screen->body.as<Stack>()->children;
        EXPECT_EQ(rows[0].as<Stack>()->axis, scale >= 1.5 ? Axis::vertical : Axis::horizontal);
        EXPECT_EQ(rows[1].as<Stack>()->axis, Axis::horizontal);
        EXPECT_EQ(rows[2].as<Stack>()->axis, Axis::horizontal);
    }
}

TEST(AppearanceResolver, ButtonStylesArePaintedFromThePalette) {
    UiAppearance dark{.scheme = ColorScheme::dark, .textScale = 2, .palette = ost_darkPalette()};
    ButtonAppearance outlined = ost_buttonAppearance(ButtonStyle::blueFontAndWhiteBackground, dark);
    EXPECT_EQ(outlined.titleColor, dark.palette.tintText);
    EXPECT_EQ(outlined.backgroundColor, dark.palette.surface);
    EXPECT_EQ(outlined.titleFont->size, 28);
    ButtonAppearance filled = ost_buttonAppearance(ButtonStyle::whiteFontAndBlueBackground, dark);
    EXPECT_EQ(filled.titleColor, dark.palette.onTint);
    EXPECT_EQ(filled.backgroundColor, dark.palette.tint);
    ButtonAppearance plain = ost_buttonAppearance(ButtonStyle::plain, dark);
    EXPECT_FALSE(plain.titleColor.has_value());
}

class AppearanceSettingsTest : public ::testing::Test {
  protected:
    test::TestContext testContext_;
    std::shared_ptr<SettableSystemAppearance> system_ = std::make_shared<SettableSystemAppearance>();

    void SetUp() override { testContext_.context().install<SystemAppearance>(system_); }
    AppearanceSettings& settings() { return AppearanceSettings::shared(); }
};

TEST_F(AppearanceSettingsTest, TheGuestsChoiceWinsOverTheSystemAndSystemFollowsIt) {
    struct Case {
        const char* name;
        SystemColorScheme system;
        AppearanceChoice choice;
        ColorScheme shown;
    };
    const std::vector<Case> cases{
        {"a desktop without the setting is light", SystemColorScheme::noPreference, AppearanceChoice::system,
         ColorScheme::light},
        {"a dark system", SystemColorScheme::dark, AppearanceChoice::system, ColorScheme::dark},
        {"a light system", SystemColorScheme::light, AppearanceChoice::system, ColorScheme::light},
        {"light chosen on a dark system", SystemColorScheme::dark, AppearanceChoice::light,
         ColorScheme::light},
        {"dark chosen on a light system", SystemColorScheme::light, AppearanceChoice::dark,
         ColorScheme::dark},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        system_->setColorScheme(check.system);
        settings().setAppearanceChoice(check.choice);
        UiAppearance shown = settings().current();
        EXPECT_EQ(shown.scheme, check.shown);
        EXPECT_EQ(shown.palette, ost_palette(check.shown));
        EXPECT_EQ(shown.schemeFollowsSystem, check.choice == AppearanceChoice::system);
    }
}

TEST_F(AppearanceSettingsTest, TextScaleKeepsToTheOfferedRange) {
    struct Case {
        const char* name;
        double system;
        std::optional<double> chosen;
        double shown;
    };
    const std::vector<Case> cases{
        {"the system's", 1.25, std::nullopt, 1.25},
        {"a system smaller than normal reads as normal", 0.8, std::nullopt, 1},
        {"a system beyond twice reads as twice", 3, std::nullopt, 2},
        {"a chosen size over the system's", 1.25, 1.75, 1.75},
        {"a chosen size past the end", 1, 5, 2},
        {"a chosen size below normal", 1, 0.5, 1},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        system_->setTextScale(check.system);
        settings().setTextScaleChoice(check.chosen);
        EXPECT_EQ(settings().current().textScale, check.shown);
        EXPECT_EQ(settings().current().textScaleFollowsSystem, !check.chosen.has_value());
    }
}

TEST_F(AppearanceSettingsTest, ChoicesAreDevicePreferencesThatAGuestsWipeKeeps) {
    settings().setAppearanceChoice(AppearanceChoice::dark);
    settings().setTextScaleChoice(1.5);
    AppContext::current().preferences().removeAll();
    EXPECT_EQ(settings().appearanceChoice(), AppearanceChoice::dark);
    EXPECT_EQ(settings().textScaleChoice(), 1.5);
    // A file edited by hand to an unknown value reads as following the system.
    AppContext::current().devicePreferences().setObject(AppearanceSettings::kAppearanceKey, "sepia");
    AppContext::current().devicePreferences().setObject(AppearanceSettings::kTextScaleKey, "huge");
    EXPECT_EQ(settings().appearanceChoice(), AppearanceChoice::system);
    EXPECT_EQ(settings().textScaleChoice(), std::nullopt);
}

TEST_F(AppearanceSettingsTest, ASystemChangeIsAnnouncedOnTheMainQueue) {
    settings();
    int announced = 0;
    NotificationCenter::shared().addObserver(OST_APPEARANCE_CHANGED_NOTIFICATION,
                                             [&](const Notification&) { ++announced; });
    system_->setColorScheme(SystemColorScheme::dark);
    EXPECT_EQ(announced, 0);
    testContext_.drainQueues();
    EXPECT_EQ(announced, 1);
    system_->setColorScheme(SystemColorScheme::dark);  // no change, no news
    system_->setTextScale(2);
    testContext_.drainQueues();
    EXPECT_EQ(announced, 2);
}

TEST(AppearanceText, TheFullViewNamesTheAppearanceAndWhereItComesFrom) {
    UiAppearance appearance{.scheme = ColorScheme::dark,
                            .schemeFollowsSystem = false,
                            .textScale = 1.75,
                            .textScaleFollowsSystem = true,
                            .palette = ost_darkPalette()};
    std::string text = renderAppearanceText(appearance);
    EXPECT_EQ(text.substr(0, text.find('\n')), "appearance dark (chosen), text 175 % (system)");
    EXPECT_NE(text.find("palette background #121314 surface #202224 text #E6E8E8"), std::string::npos);
}

}  // namespace
}  // namespace ost
