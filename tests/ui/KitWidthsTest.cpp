#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/KitWidths.h"

namespace ost {
namespace {

constexpr ViewportSize kPhone{390, 844};
constexpr ViewportSize kTablet{1024, 768};

UiElement text(std::string words) {
    return UiElement(Label{.text = std::move(words)});
}
UiElement row(std::vector<UiElement> children) {
    return UiElement(Stack{.axis = Axis::horizontal, .children = std::move(children)});
}
UiElement spacer() {
    return UiElement(Panel{});
}
UiElement grid(std::size_t tiles) {
    return UiElement("grid", Grid{.tiles = std::vector<Tile>(tiles, Tile{"Icon", "A service", true})});
}
UiElement backdrop() {
    return UiElement("background", Image{.name = "HotelBackground", .role = ImageRole::backdrop});
}

UiElement settled(UiElement body, ViewportSize size) {
    ost_settleWidths(body, size);
    return body;
}

const UiElement& childAt(const UiElement& element, std::size_t index) {
    return childElements(element)->at(index);
}

TEST(KitWidths, ARowsChildrenShareWhatItsFixedChildrenLeave) {
    struct Case {
        const char* name;
        UiElement element;
        RowWidth alone;        // beside a button
        RowWidth withSpacers;  // between two spacers
    };
    const std::vector<Case> cases{
        {"a text", text("Welcome"), RowWidth::share, RowWidth::upToRow},
        {"a field", UiElement("f", TextField{}), RowWidth::share, RowWidth::upToRow},
        {"a column", UiElement(Stack{.children = {text("a")}}), RowWidth::share, RowWidth::upToRow},
        {"a page", UiElement("p", RichText{}), RowWidth::share, RowWidth::upToRow},
        {"a button keeps its own width", UiElement("b", Button{.title = "Go"}), RowWidth::natural,
         RowWidth::natural},
        {"a picture", UiElement(Image{.name = "Logo"}), RowWidth::natural, RowWidth::natural},
        {"a switch", UiElement("s", Switch{}), RowWidth::natural, RowWidth::natural},
        {"a row in a row", row({text("x")}), RowWidth::natural, RowWidth::natural},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        UiElement plain = settled(row({check.element, UiElement("b", Button{.title = "Go"})}), kPhone);
        EXPECT_EQ(childAt(plain, 0).rowWidth, check.alone);
        UiElement spaced = settled(row({spacer(), check.element, spacer()}), kPhone);
        EXPECT_EQ(childAt(spaced, 1).rowWidth, check.withSpacers);
        EXPECT_EQ(childAt(spaced, 0).rowWidth, RowWidth::share) << "spacers take what is left";
    }
}

TEST(KitWidths, RowsAreSettledWhereverTheyLie) {
    Table table;
    table.sections.push_back(TableSection{
        .header = TableHeaderView(CustomHeaderView{"Header", {row({text("heading")})}}),
        .rows = {TableRow(CustomTableViewCell{"Cell", {row({text("in a row's content")})}})},
    });
    UiElement body = settled(vstack({UiElement(Panel{.children = {row({text("in a panel")})}}),
                                     UiElement("area", Placeholder{.content = {row({text("in a child")})}}),
                                     UiElement("t", table)}),
                             kPhone);
    EXPECT_EQ(childAt(childAt(childAt(body, 0), 0), 0).rowWidth, RowWidth::share);
    EXPECT_EQ(childAt(childAt(childAt(body, 1), 0), 0).rowWidth, RowWidth::share);
    const Table& done = *childAt(body, 2).as<Table>();
    const auto& cell = std::get<CustomTableViewCell>(done.sections[0].rows[0].cell);
    EXPECT_EQ(childAt(cell.content[0], 0).rowWidth, RowWidth::share);
    const auto& header = std::get<CustomHeaderView>(*done.sections[0].header);
    EXPECT_EQ(childAt(header.content[0], 0).rowWidth, RowWidth::share);
    // A column's children are as wide as the column: no row rule is theirs.
    EXPECT_EQ(childAt(body, 0).rowWidth, RowWidth::natural);
}

TEST(KitWidths, AGridTakesItsColumnsAndTilesFromTheWindow) {
    struct Case {
        const char* name;
        ViewportSize size;
        int columns;
        double maxWidth;  // 0: as wide as the window
    };
    const std::vector<Case> cases{
        {"a phone fills its width with two", kPhone, 2, 0},
        {"a phone on its side", {844, 390}, 4, 0},
        {"a tablet draws four tiles of the widest, centred", kTablet, 4, 4 * layout::kWidestTile + 5 * 16},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        // Where My Stay has it: in a child screen's area under a column.
        UiElement body = settled(vstack({UiElement("area", Placeholder{.content = {grid(8)}})}), check.size);
        const UiElement& tiles = childAt(childAt(body, 0), 0);
        GridMetrics expected = ost_gridMetrics(check.size, 8, spacing::kGroup);
        EXPECT_EQ(tiles.as<Grid>()->columns, check.columns);
        EXPECT_EQ(tiles.as<Grid>()->tileWidth, expected.tileWidth);
        EXPECT_EQ(tiles.as<Grid>()->tileHeight, expected.tileHeight);
        EXPECT_EQ(tiles.maxWidth, check.maxWidth);
    }
}

TEST(KitWidths, AWideWindowKeepsTheBodysColumnReadable) {
    UiElement body =
        settled(vstack({backdrop(), UiElement("panel", Panel{.children = {text("Stay")}}), text("Welcome"),
                        UiElement("field", TextField{}), vstack({text("nested"), UiElement("map", Map{})}),
                        UiElement("area", Placeholder{.content = {UiElement("t", Table{})}}), grid(8)}),
                kTablet);
    const double cap = layout::kReadableColumn;
    EXPECT_EQ(body.maxWidth, 0) << "the column itself spans the window, its picture behind it";
    EXPECT_EQ(childAt(body, 0).maxWidth, 0) << "the backdrop";
    EXPECT_EQ(childAt(body, 1).maxWidth, cap) << "a panel";
    EXPECT_EQ(childAt(body, 2).maxWidth, cap) << "a text";
    EXPECT_EQ(childAt(body, 3).maxWidth, cap) << "a field";
    EXPECT_EQ(childAt(childAt(body, 4), 0).maxWidth, cap) << "a text in a nested column";
    EXPECT_EQ(childAt(childAt(body, 4), 1).maxWidth, 0) << "a map keeps the window's width";
    EXPECT_EQ(childAt(childAt(body, 5), 0).maxWidth, cap) << "a child screen's table";
    EXPECT_LT(childAt(body, 6).maxWidth, kTablet.width) << "a grid is as wide as its tiles";
    EXPECT_GT(childAt(body, 6).maxWidth, cap);

    // A body that is a table or a page is capped itself; a map body is not.
    EXPECT_EQ(settled(UiElement("t", Table{}), kTablet).maxWidth, cap);
    EXPECT_EQ(settled(UiElement("p", RichText{}), kTablet).maxWidth, cap);
    EXPECT_EQ(settled(UiElement("m", Map{}), kTablet).maxWidth, 0);
}

TEST(KitWidths, APhoneCapsNothing) {
    for (ViewportSize size : {ViewportSize{320, 568}, kPhone, ViewportSize{600, 960}}) {
        SCOPED_TRACE(size.width);
        UiElement body = settled(vstack({text("Welcome"), UiElement("t", Table{}), grid(8)}), size);
        for (const UiElement& child : *childElements(body)) {
            EXPECT_EQ(child.maxWidth, 0);
        }
    }
}

TEST(KitWidths, SettlingAgainFollowsTheNewSizeOnly) {
    UiElement body = vstack({text("Welcome"), row({text("a"), UiElement("s", Switch{})}), grid(8)});
    UiElement wide = settled(body, kTablet);
    UiElement again = settled(wide, kTablet);
    EXPECT_EQ(childAt(again, 0).maxWidth, childAt(wide, 0).maxWidth);
    EXPECT_EQ(childAt(childAt(again, 1), 0).rowWidth, RowWidth::share);
    EXPECT_EQ(childAt(again, 2).as<Grid>()->columns, childAt(wide, 2).as<Grid>()->columns);
    // Turned back to a phone, the caps go and the grid has two columns again.
    UiElement narrow = settled(wide, kPhone);
    EXPECT_EQ(childAt(narrow, 0).maxWidth, 0);
    EXPECT_EQ(childAt(narrow, 2).as<Grid>()->columns, 2);
    EXPECT_EQ(childAt(narrow, 2).maxWidth, 0);
}

}  // namespace
}  // namespace ost
