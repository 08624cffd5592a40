/*
 * The table maps the account answer to its record by JSON key, with no field stored.
 */
#include "OSTVYAccount.h"

#include <array>

namespace ost {

namespace {

using A = OSTVYAccount;
constexpr auto none = JsonConversion::none;

// Only lastUpdated needs a conversion: calendarDate picks the date-only reader, where another
// value would pick the date and time one.
const std::array<Field<A>, 7> fields{{
    {"totalPoints", "total_points", &A::totalPoints, none, false},
    {"staysYTDCount", "num_stays_ytd", &A::staysYTDCount, none, false},
    {"nightsYTDCount", "num_nights_ytd", &A::nightsYTDCount, none, false},
    {"tier", "tier", &A::tier, none, false},
    {"name", "name", &A::name, none, false},
    {"vyNumber", "vy_number", &A::vyNumber, none, false},
    {"lastUpdated", "last_updated_date", &A::lastUpdated, JsonConversion::calendarDate, false},
}};

}  // namespace

FieldTable<OSTVYAccount> OSTVYAccount::fieldTable() {
    return fields;
}

}  // namespace ost
