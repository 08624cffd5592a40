#pragma once

#include <compare>

namespace ost {

// A row of a table (or a tile of a grid, in section 0) by section and position.
struct IndexPath {
    int section = 0;
    int row = 0;

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace ost
