#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/SpokenCaption.h"

namespace ost {
namespace {

UiElement text(std::string words) {
    return UiElement(Label{.text = std::move(words)});
}

TEST(SpokenCaption, IsTheNearestWordsBeforeTheControl) {
    struct Case {
        const char* name;
        std::vector<UiElement> siblings;
        std::size_t index;
        std::string caption;
        std::optional<std::size_t> labelIndex;
    };
    const std::vector<Case> cases{
        {"a settings row: the title over the description names the switch",
         {vstack({text("Check-out Reminders"), text("A day before you leave")}), UiElement("s", Switch{})},
         1,
         "Check-out Reminders",
         std::nullopt},
        {"the label before a field and a stepper names both",
         {text("Quantity"), UiElement("q", TextField{.text = "1"}), UiElement("st", Stepper{})},
         2,
         "Quantity",
         0},
        {"the nearest label wins over an earlier one",
         {text("Item"), text("Special Instructions"), UiElement("tv", TextView{})},
         2,
         "Special Instructions",
         1},
        {"an empty label says nothing; the one before it does",
         {text("View My Stay"), text(""), UiElement("b", Button{.imageName = "Arrow"})},
         2,
         "View My Stay",
         0},
        {"nothing before the control", {UiElement("s", Switch{}), text("After")}, 0, "", std::nullopt},
        {"a stack with no words is passed over",
         {text("Title"), vstack({UiElement(Image{.name = "x"})}), UiElement("s", Switch{})},
         2,
         "Title",
         0},
        {"an index past the end reads from the last sibling", {text("Last")}, 5, "Last", 0},
        {"a button with a title between is the caption's owner, not the switch's",
         {text("Name"), UiElement("b", Button{.title = "Edit"}), UiElement("s", Switch{})},
         2,
         "",
         std::nullopt},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        SpokenCaption caption = ost_spokenCaption(check.siblings, check.index);
        EXPECT_EQ(caption.text, check.caption);
        EXPECT_EQ(caption.labelIndex, check.labelIndex);
    }
}

TEST(SpokenCaption, OnlyControlsWithoutWordsNeedOne) {
    EXPECT_TRUE(ost_showsNoWords(UiElement(Switch{})));
    EXPECT_TRUE(ost_showsNoWords(UiElement(Stepper{})));
    EXPECT_TRUE(ost_showsNoWords(UiElement(TextView{})));
    EXPECT_TRUE(ost_showsNoWords(UiElement(Picker{})));
    // An image without a title leaves a button wordless; a text field is wordless until it has a
    // placeholder.
    EXPECT_TRUE(ost_showsNoWords(UiElement(Button{.imageName = "SmallArrowRight"})));
    EXPECT_TRUE(ost_showsNoWords(UiElement(TextField{})));
    EXPECT_FALSE(ost_showsNoWords(UiElement(Button{.title = "Save"})));
    EXPECT_FALSE(ost_showsNoWords(UiElement(TextField{.placeholder = "Password"})));
    EXPECT_FALSE(ost_showsNoWords(UiElement(Label{.text = "Words"})));
}

}  // namespace
}  // namespace ost
