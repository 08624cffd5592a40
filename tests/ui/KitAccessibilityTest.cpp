#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/KitAccessibility.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace ost {
namespace {

UiElement text(std::string words) {
    return UiElement(Label{.text = std::move(words)});
}

UiElement named(UiElement body) {
    ost_nameForAccessibility(body);
    return body;
}

TEST(KitAccessibility, EachElementIsNamedByWhatItShowsElseItsCaptionElseItsId) {
    struct Case {
        const char* name;
        std::vector<UiElement> siblings;  // the last one is named
        std::string spoken;
    };
    const std::vector<Case> cases{
        {"a text by its words", {text("Welcome")}, "Welcome"},
        {"a button by its title", {text("Caption"), UiElement("b", Button{.title = "Sign In"})}, "Sign In"},
        {"a picture button by its caption",
         {text("View My Stay"), UiElement("b", Button{.imageName = "Arrow"})},
         "View My Stay"},
        {"a picture button alone by its id",
         {UiElement("closeButton", Button{.imageName = "CloseButton"})},
         "closeButton"},
        {"a picture button without id by its picture", {UiElement(Button{.imageName = "Arrow"})}, "Arrow"},
        {"a field by its placeholder",
         {text("Name"), UiElement("f", TextField{.placeholder = "Password"})},
         "Password"},
        {"a field without one by its caption", {text("Quantity"), UiElement("f", TextField{})}, "Quantity"},
        {"a switch by its caption", {text("Reminders"), UiElement("s", Switch{})}, "Reminders"},
        {"a text view by its caption",
         {text("Special Instructions"), UiElement("v", TextView{})},
         "Special Instructions"},
        {"a picker with nothing before it by its id", {UiElement("timePicker", Picker{})}, "timePicker"},
        {"a search bar by its placeholder",
         {UiElement("search", SearchBar{.placeholder = "Search"})},
         "Search"},
        {"a barcode by its code", {UiElement("code", Barcode{.text = "N-1234"})}, "Barcode N-1234"},
        {"a map by its centre",
         {UiElement("map", Map{.centre = {40.7128, -74.006}})},
         "Map 40.7128° N, 74.0060° W"},
        {"a picture says nothing", {UiElement("logo", Image{.name = "Logo"})}, ""},
        {"a formatted page without a caption by its id", {UiElement("hotelPage", RichText{})}, "hotelPage"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        UiElement body = named(vstack(check.siblings));
        EXPECT_EQ(childElements(body)->back().accessibilityName, check.spoken);
    }
}

TEST(KitAccessibility, AStepperNamesItsHalvesAfterItself) {
    UiElement body = named(vstack({text("Quantity"), UiElement("n", Stepper{})}));
    const UiElement& stepper = childElements(body)->back();
    EXPECT_EQ(stepper.accessibilityName, "Quantity");
    EXPECT_EQ(stepper.as<Stepper>()->decreaseName, "Decrease Quantity");
    EXPECT_EQ(stepper.as<Stepper>()->increaseName, "Increase Quantity");
}

TEST(KitAccessibility, TableRowsAndPlaceholdersAreNamedInside) {
    Table table;
    table.sections.push_back(TableSection{
        .rows = {TableRow(CustomTableViewCell{"Cell", {text("Reminders"), UiElement("s", Switch{})}})}});
    UiElement body =
        named(vstack({UiElement("t", table), UiElement("area", Placeholder{.content = {text("x")}})}));
    const auto& cell =
        std::get<CustomTableViewCell>(childElements(body)->at(0).as<Table>()->sections[0].rows[0].cell);
    EXPECT_EQ(cell.content[1].accessibilityName, "Reminders");
    EXPECT_EQ(childElements(body)->at(1).as<Placeholder>()->content[0].accessibilityName, "x");
}

TEST(KitAccessibility, EachTableRowIsSpokenByWhatItShows) {
    auto row = [](auto cell) { return TableRow(std::move(cell)); };
    OSTTwoLabelAndSeparatorTableViewCell twoLabels;
    twoLabels.configureWithLeftText("Room", "1204", true);
    OSTTwoLabelAndSeparatorTableViewCell leftOnly;
    leftOnly.configureWithLeftText("Room Charges", "", true);
    OSTTitleAndSubtitleTableViewCell titled;
    titled.configureWithTitle("Skyvale", "Jun 09 - Jun 12", true);
    OSTSingleButtonTableViewCell button;
    button.configureWithTitle("Check In Now");
    struct Case {
        const char* name;
        TableRow row;
        std::string spoken;
    };
    const std::vector<Case> cases{
        {"both texts of a two-label row", row(twoLabels), "Room 1204"},
        {"no space after a missing second text", row(leftOnly), "Room Charges"},
        {"a title and its subtitle", row(titled), "Skyvale Jun 09 - Jun 12"},
        {"a button row by its title", row(button), "Check In Now"},
        {"the instructions box by its caption", row(OSTSpecialInstructionsTableViewCell{}),
         "Special Instructions"},
        {"a screen's own row by its texts and buttons' titles, nested ones too",
         row(CustomTableViewCell{"OSTReminderCell",
                                 {text("Reminders"), hstack({UiElement("on", Button{.title = "Turn On"}),
                                                             UiElement("s", Switch{})})}}),
         "Reminders Turn On"},
        {"a screen's own row without words by its cell's name",
         row(CustomTableViewCell{"OSTPictureCell", {UiElement(Image{.name = "Logo"})}}), "OSTPictureCell"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        Table table;
        table.sections.push_back(TableSection{.rows = {check.row}});
        UiElement body = named(vstack({UiElement("t", table)}));
        EXPECT_EQ(childElements(body)->at(0).as<Table>()->sections[0].rows[0].accessibilityName,
                  check.spoken);
    }
}

// A screen with the kit's picture-only close button on its bar.
class BarScreen : public ViewController {
  public:
    BarScreen() { ost_displayCloseButtonWithImageNamed("CloseButton"); }
};

TEST(KitAccessibility, TheWindowNamesTheKitsBarButtonsAndItsOwnTexts) {
    test::TestContext context;
    Window& window = Window::shared();
    window.setRootViewController(std::make_unique<NavigationController>(std::make_unique<BarScreen>()));
    window.makeKeyAndVisible();
    context.context().mainQueue().drain();
    UiState state = window.snapshot();
    ASSERT_TRUE(state.screen && state.screen->navigationBar);
    std::vector<std::string> spoken;
    for (const auto& button : state.screen->navigationBar->rightItems) {
        spoken.push_back(button.accessibilityName);
    }
    EXPECT_EQ(spoken, std::vector<std::string>{"Close"});
    EXPECT_EQ(state.texts.cancelSearch, "Cancel");
    EXPECT_EQ(state.texts.title, "Ostrel My Stay");
}

// The map's centre is written for the guest's language, and that one text is both shown and spoken.
TEST(KitAccessibility, AMapsCentreIsWrittenInTheGuestsLanguage) {
    struct Case {
        const char* localeId;
        const char* centre;
    };
    for (const auto& [localeId, centre] :
         {Case{"en_US", "40.7128° N, 74.0060° W"}, Case{"de_DE", "40,7128° N, 74,0060° W"},
          Case{"fr_FR", "40,7128° N, 74,0060° O"}, Case{"ja_JP", "北緯40.7128°、西経74.0060°"}}) {
        test::TestContext context;
        context.context().deviceSettings().setLocaleId(localeId);
        UiElement body("stack", Stack{.children = {UiElement("map", Map{.centre = {40.7128, -74.006}})}});
        ost_nameForAccessibility(body);
        const UiElement& map = std::get<Stack>(body.payload).children.front();
        EXPECT_EQ(std::get<Map>(map.payload).centreText, centre) << localeId;
        EXPECT_NE(map.accessibilityName.find(centre), std::string::npos) << localeId;
    }
}

}  // namespace
}  // namespace ost
