#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/KitSpacing.h"

namespace ost {
namespace {

UiElement text(std::string words) {
    return UiElement(Label{.text = std::move(words)});
}
UiElement filled(std::string id) {
    return UiElement(std::move(id), Button{.title = "Go", .style = ButtonStyle::whiteFontAndBlueBackground});
}
UiElement row(std::vector<UiElement> children, double gap = 0) {
    return UiElement(Stack{.axis = Axis::horizontal, .children = std::move(children), .spacing = gap});
}

UiElement settled(UiElement body) {
    ost_settleSpacing(body);
    return body;
}

const UiElement& childAt(const UiElement& element, std::size_t index) {
    return childElements(element)->at(index);
}

TEST(KitSpacing, SideMarginsFollowWhereAnElementLies) {
    struct Case {
        const char* name;
        UiElement element;
        double across;  // its side margin lying across a column
        double inRow;   // and placed in a row beside another
    };
    const std::vector<Case> cases{
        {"a text", text("Welcome"), spacing::kEdge, 0},
        {"a field", UiElement("f", TextField{}), spacing::kEdge, 0},
        {"a text view", UiElement("v", TextView{}), spacing::kEdge, 0},
        {"segments", UiElement("s", SegmentedControl{.segments = {"A", "B"}}), spacing::kEdge, 0},
        {"a switch", UiElement("w", Switch{}), spacing::kEdge, 0},
        {"a stepper", UiElement("n", Stepper{}), spacing::kEdge, 0},
        {"a page", UiElement("p", RichText{}), spacing::kEdge, 0},
        {"a filled button", filled("b"), spacing::kEdge, 0},
        {"a plain button sits where it is put", UiElement("b", Button{.imageName = "CloseButton"}), 0, 0},
        {"a picture", UiElement(Image{.name = "Logo"}), 0, 0},
        {"a row", row({text("a")}), spacing::kEdge, 0},
        {"a grid keeps a group's step wherever it is", UiElement("g", Grid{}), spacing::kGroup,
         spacing::kGroup},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        UiElement column = settled(vstack({check.element, row({check.element, text("beside")})}));
        EXPECT_EQ(childAt(column, 0).sideMargin, check.across);
        EXPECT_EQ(childAt(childAt(column, 1), 0).sideMargin, check.inRow);
    }
}

TEST(KitSpacing, ContainersPassOnWhereTheirChildrenLie) {
    UiElement body = settled(vstack({
        UiElement(Panel{.children = {text("in a panel")}}),
        row({vstack({text("in a column in a row")})}),
        UiElement("area", Placeholder{.content = {text("in a child screen")}}),
    }));
    EXPECT_EQ(childAt(childAt(body, 0), 0).sideMargin, spacing::kEdge);
    EXPECT_EQ(childAt(childAt(childAt(body, 1), 0), 0).sideMargin, 0);
    EXPECT_EQ(childAt(childAt(body, 2), 0).sideMargin, spacing::kEdge);
}

TEST(KitSpacing, TableContentLiesAcrossItsRow) {
    Table table;
    table.sections.push_back(TableSection{
        .header = TableHeaderView(CustomHeaderView{"Header", {text("heading")}}),
        .rows = {TableRow(CustomTableViewCell{"Cell", {text("a row's own"), row({text("x")})}})},
    });
    UiElement body = settled(row({UiElement("t", table)}));
    const Table& done = *childAt(body, 0).as<Table>();
    const auto& cell = std::get<CustomTableViewCell>(done.sections[0].rows[0].cell);
    EXPECT_EQ(cell.content[0].sideMargin, spacing::kEdge);
    EXPECT_EQ(cell.content[1].sideMargin, spacing::kEdge);
    EXPECT_EQ(std::get<CustomHeaderView>(*done.sections[0].header).content[0].sideMargin, spacing::kEdge);
    EXPECT_EQ(done.rowPadding, spacing::kHeading);
    EXPECT_EQ(done.rowEdge, spacing::kEdge);
}

TEST(KitSpacing, RowsKeepAHeadingsStepAtTheLeast) {
    struct Case {
        double asked;
        double settled;
    };
    for (Case check : {Case{0, spacing::kHeading}, Case{spacing::kLine, spacing::kHeading},
                       Case{spacing::kSection, spacing::kSection}}) {
        SCOPED_TRACE(check.asked);
        UiElement body = settled(vstack({row({text("a"), text("b")}, check.asked)}));
        EXPECT_EQ(childAt(body, 0).as<Stack>()->spacing, check.settled);
    }
    // A column's spacing is the screen's own.
    UiElement column = settled(vstack({vstack({text("a"), text("b")})}));
    EXPECT_EQ(childAt(column, 0).as<Stack>()->spacing, 0);
}

TEST(KitSpacing, ABodyColumnKeepsRoomAtItsEnds) {
    struct Case {
        const char* name;
        UiElement body;
        double top;
        double bottom;
    };
    const std::vector<Case> cases{
        {"opens with a text, closes with a button", vstack({text("Welcome"), filled("go")}),
         spacing::kHeading, spacing::kEdge},
        {"opens with a picture", vstack({UiElement(Image{.name = "Logo"}), text("end")}), 0, 0},
        {"an empty column", vstack({}), 0, 0},
        {"a row body keeps none", row({text("a"), filled("b")}), 0, 0},
        {"a screen's own larger padding stays",
         UiElement(Stack{.children = {text("a")}, .topPadding = spacing::kSection}), spacing::kSection, 0},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        UiElement body = settled(check.body);
        EXPECT_EQ(body.as<Stack>()->topPadding, check.top);
        EXPECT_EQ(body.as<Stack>()->bottomPadding, check.bottom);
    }
    // Only the body's own ends: a column inside keeps none.
    UiElement nested = settled(vstack({vstack({text("inner"), filled("b")})}));
    EXPECT_EQ(childAt(nested, 0).as<Stack>()->topPadding, 0);
    EXPECT_EQ(childAt(nested, 0).as<Stack>()->bottomPadding, 0);
}

TEST(KitSpacing, SettlingTwiceChangesNothing) {
    UiElement once =
        settled(vstack({text("Welcome"), row({text("a"), UiElement("s", Switch{})}), filled("go")}));
    UiElement twice = settled(once);
    EXPECT_EQ(twice.as<Stack>()->topPadding, once.as<Stack>()->topPadding);
    EXPECT_EQ(childAt(twice, 1).as<Stack>()->spacing, childAt(once, 1).as<Stack>()->spacing);
    EXPECT_EQ(childAt(twice, 1).sideMargin, childAt(once, 1).sideMargin);
    EXPECT_EQ(childAt(childAt(twice, 1), 1).sideMargin, 0);
}

}  // namespace
}  // namespace ost
