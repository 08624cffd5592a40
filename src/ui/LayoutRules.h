#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The rules that size a screen's content to the window: which width class a window is in, how wide a
// readable column may be, and how a grid of tiles fills a width. Pure functions of the window's size,
// so the console and the Qt window lay out alike and a test can try any size.
namespace ost {

// The window's size in points, as the front end draws screens (a phone held upright by default).
struct ViewportSize {
    double width = 390;
    double height = 844;

    bool operator==(const ViewportSize&) const = default;
};

// Compact: a phone held upright, where everything runs the window's whole width. Regular: wider
// than a readable column (a phone on its side, a tablet, a desktop window).
enum class WidthClass { compact, regular };

namespace layout {

// A column of text and form fields reads best at most this wide; wider windows centre it.
inline constexpr double kReadableColumn = 600;

// Tiles stay between these widths; a wider window gets more of them in a row, up to kMostColumns.
inline constexpr double kNarrowestTile = 128;
inline constexpr double kWidestTile = 200;
inline constexpr int kMostColumns = 4;
// A tile is 124/143 as high as it is wide; in a window less high than kShortWindow (a phone on its
// side) it is flatter, so that two rows of tiles fit under a screen's bar and a few lines of text.
inline constexpr double kTileHeightPerWidth = 124.0 / 143.0;
inline constexpr double kShortWindow = 500;
inline constexpr double kShortTileHeightPerWidth = 0.45;

}  // namespace layout

WidthClass ost_widthClass(ViewportSize size);

// How the window lays its screens out, as the front ends are told (UiState::layout).
struct ScreenLayout {
    ViewportSize size{};
    WidthClass widthClass = WidthClass::compact;
    double columnCap = 0;  // ost_columnCap
};
ScreenLayout ost_screenLayout(ViewportSize size);
std::string_view widthClassName(WidthClass widthClass);

// The most a column of texts and controls is drawn wide in a window of this size; 0 when the window
// is no wider than that, so nothing needs a cap.
double ost_columnCap(ViewportSize size);

// How a grid of `tileCount` tiles lays out across a window of `size`, `gap` apart and `gap` from the
// sides: as many columns as tiles of the narrowest width fit (at least one, at most kMostColumns and
// never more than there are tiles), the tiles sharing the width up to the widest a tile may be.
struct GridMetrics {
    int columns = 1;
    double tileWidth = 0;
    double tileHeight = 0;
    double width = 0;  // the whole grid's, its sides included

    bool operator==(const GridMetrics&) const = default;
};
GridMetrics ost_gridMetrics(ViewportSize size, std::size_t tileCount, double gap);

// "1024x768" (or "1024×768") as a size; none for anything else, a zero or a size too large for any
// screen.
std::optional<ViewportSize> ost_parseViewportSize(std::string_view text);

}  // namespace ost
