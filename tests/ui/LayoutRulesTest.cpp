#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/LayoutRules.h"

namespace ost {
namespace {

TEST(LayoutRules, WidthClassAndColumnCapFollowTheWidth) {
    struct Case {
        const char* name;
        ViewportSize size;
        WidthClass widthClass;
        double cap;
    };
    const std::vector<Case> cases{
        {"the smallest phone", {320, 568}, WidthClass::compact, 0},
        {"a phone held upright", {390, 844}, WidthClass::compact, 0},
        {"exactly a readable column", {600, 900}, WidthClass::compact, 0},
        {"a point wider", {601, 900}, WidthClass::regular, layout::kReadableColumn},
        {"a phone on its side", {844, 390}, WidthClass::regular, layout::kReadableColumn},
        {"a tablet", {1024, 768}, WidthClass::regular, layout::kReadableColumn},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        ScreenLayout screen = ost_screenLayout(check.size);
        EXPECT_EQ(screen.size, check.size);
        EXPECT_EQ(screen.widthClass, check.widthClass);
        EXPECT_EQ(screen.columnCap, check.cap);
    }
}

TEST(LayoutRules, GridsGainColumnsRatherThanLargerTiles) {
    constexpr double gap = 16;
    constexpr double upright = 124.0 / 143.0;
    struct Case {
        const char* name;
        ViewportSize size;
        std::size_t tiles;
        int columns;
        double tileWidth;
        double heightPerWidth;
    };
    const std::vector<Case> cases{
        // Phones keep two tiles sharing the width between the sides and the gap.
        {"320 wide", {320, 568}, 8, 2, (320 - 3 * gap) / 2, upright},
        {"390 wide", {390, 844}, 8, 2, (390 - 3 * gap) / 2, upright},
        {"430 wide", {430, 932}, 8, 2, (430 - 3 * gap) / 2, upright},
        // Wider windows: more columns, each tile no wider than the widest a tile may be.
        {"a tablet", {1024, 768}, 8, 4, layout::kWidestTile, upright},
        {"a desktop window stops at the most columns",
         {1920, 1080},
         8,
         layout::kMostColumns,
         layout::kWidestTile,
         upright},
        {"no more columns than tiles", {1024, 768}, 3, 3, layout::kWidestTile, upright},
        {"a window too narrow for two still shows one", {200, 600}, 8, 1, 200 - 2 * gap, upright},
        {"an empty grid", {390, 844}, 0, 1, layout::kWidestTile, upright},
        // A phone on its side: flatter tiles, so that two rows fit its height.
        {"a phone on its side", {844, 390}, 8, 4, (844 - 5 * gap) / 4, layout::kShortTileHeightPerWidth},
        {"just high enough for upright tiles", {844, 500}, 8, 4, (844 - 5 * gap) / 4, upright},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        GridMetrics grid = ost_gridMetrics(check.size, check.tiles, gap);
        EXPECT_EQ(grid.columns, check.columns);
        EXPECT_DOUBLE_EQ(grid.tileWidth, check.tileWidth);
        EXPECT_DOUBLE_EQ(grid.tileHeight, check.tileWidth * check.heightPerWidth);
        EXPECT_DOUBLE_EQ(grid.width, grid.columns * grid.tileWidth + (grid.columns + 1) * gap);
        EXPECT_LE(grid.width, check.size.width) << "a grid is never wider than its window";
    }
}

TEST(LayoutRules, SizesAreReadAsWidthByHeight) {
    struct Case {
        std::string text;
        std::optional<ViewportSize> size;
    };
    const std::vector<Case> cases{
        {"1024x768", ViewportSize{1024, 768}},
        {"844\u00D7390", ViewportSize{844, 390}},
        {"390x", std::nullopt},
        {"x844", std::nullopt},
        {"0x844", std::nullopt},
        {"10x10", std::nullopt},
        {"-390x844", std::nullopt},
        {"390x844x2", std::nullopt},
        {"390 x 844", std::nullopt},
        {"99999x844", std::nullopt},
        {"wide", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.text);
        EXPECT_EQ(ost_parseViewportSize(check.text), check.size);
    }
}

}  // namespace
}  // namespace ost
