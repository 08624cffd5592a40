#include "LayoutRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ost {

namespace {

// No screen is smaller or larger than this many points along either side; another size is a typing
// mistake.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 16384;

std::optional<int> side(std::string_view digits) {
    int value = 0;
    auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size() ||
        value < kSmallestSide || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

WidthClass ost_widthClass(ViewportSize size) {
    return size.width > layout::kReadableColumn ? WidthClass::regular : WidthClass::compact;
}

std::string_view widthClassName(WidthClass widthClass) {
    switch (widthClass) {
        case WidthClass::compact:
            return "compact";
        case WidthClass::regular:
            return "regular";
    }
    return "compact";
}

double ost_columnCap(ViewportSize size) {
    return ost_widthClass(size) == WidthClass::regular ? layout::kReadableColumn : 0;
}

ScreenLayout ost_screenLayout(ViewportSize size) {
    return ScreenLayout{size, ost_widthClass(size), ost_columnCap(size)};
}

GridMetrics ost_gridMetrics(ViewportSize size, std::size_t tileCount, double gap) {
    GridMetrics metrics;
    double inside = std::max(0.0, size.width - 2 * gap);
    int fitting = static_cast<int>(std::floor((inside + gap) / (layout::kNarrowestTile + gap)));
    int mostUseful = static_cast<int>(std::max<std::size_t>(1, tileCount));
    metrics.columns = std::clamp(fitting, 1, std::min(layout::kMostColumns, mostUseful));
    double shared = (inside - gap * (metrics.columns - 1)) / metrics.columns;
    metrics.tileWidth = std::clamp(shared, 0.0, layout::kWidestTile);
    metrics.tileHeight =
        metrics.tileWidth *
        (size.height < layout::kShortWindow ? layout::kShortTileHeightPerWidth : layout::kTileHeightPerWidth);
    metrics.width = metrics.columns * metrics.tileWidth + (metrics.columns + 1) * gap;
    return metrics;
}

std::optional<ViewportSize> ost_parseViewportSize(std::string_view text) {
    std::size_t cross = text.find('x');
    std::size_t crossLength = 1;
    if (cross == std::string_view::npos) {
        cross = text.find("\u00D7");
        crossLength = std::string_view("\u00D7").size();
    }
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = side(text.substr(0, cross));
    auto height = side(text.substr(cross + crossLength));
    if (!width || !height) {
        return std::nullopt;
    }
    return ViewportSize{static_cast<double>(*width), static_cast<double>(*height)};
}

}  // namespace ost
