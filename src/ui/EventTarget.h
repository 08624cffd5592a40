#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "IndexPath.h"

namespace ost {

// The control an event is for, as a screen's event hooks receive it: its id and, for a control in a
// table row, the table's id and the row. `target == "signInButton"` compares the id.
struct EventTarget {
    std::string id{};
    std::string tableId{};
    std::optional<IndexPath> row{};

    bool operator==(std::string_view other) const { return id == other; }
};

}  // namespace ost
