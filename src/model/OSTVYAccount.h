#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FieldTable.h"
#include "platform/Date.h"

namespace ost {

// The summary of the guest's Veyra loyalty account, as the account endpoint sends it. Never stored.
struct OSTVYAccount {
    std::optional<int64_t> totalPoints;
    std::optional<int64_t> staysYTDCount;
    std::optional<int64_t> nightsYTDCount;
    std::optional<std::string> tier;
    std::optional<std::string> name;
    std::optional<std::string> vyNumber;
    std::optional<Date> lastUpdated;  // midnight of the sent "yyyy-MM-dd" day, local time

    static FieldTable<OSTVYAccount> fieldTable();
};

}  // namespace ost
