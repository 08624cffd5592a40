#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "ResultSet.h"

namespace ost {

// One link of a catalogue item to a category of the same hotel, as the catalogue store keeps it.
struct OSTItemToCategory {
    std::optional<std::string> tesselCode;
    std::optional<int64_t> categoryDisplayOrder;  // the category's displayOrder
    std::optional<std::string> itemCode;          // the item's code

    static FieldTable<OSTItemToCategory> fieldTable();
    static OSTItemToCategory fromResultSet(const ResultSet& row);
};

}  // namespace ost
