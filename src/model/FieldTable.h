#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Date.h"

namespace ost {

// How a JSON value becomes a field's value beyond the plain type match.
enum class JsonConversion {
    none,
    dateTime,      // "yyyy-MM-dd'T'HH:mm:ss'Z'" read as local time; a text that does not fit gives no date
    calendarDate,  // "yyyy-MM-dd" to midnight of that day in the device's time zone
};

// A pointer to one member of a record, for every member type a record may have.
template <class Record>
using FieldMember = std::variant<std::optional<std::string> Record::*,  // text
                                 std::optional<int64_t> Record::*,      // number (integer), may be unset
                                 bool Record::*,                        // boolean, false when absent
                                 int32_t Record::*,                     // plain integer, 0 when absent
                                 std::optional<Date> Record::*,         // date-time
                                 std::vector<std::string> Record::*>;   // list of identifiers, never stored

// One row of a record's field table. The table is the only place a record names its fields: it
// drives the JSON mapping, the INSERT columns and their bound values, and `fromResultSet`.
template <class Record>
struct Field {
    std::string_view name;     // the field's name, which is also its column's name
    std::string_view jsonKey;  // key or dotted key path ("qln.features.uber_enabled"); empty when not mapped
    FieldMember<Record> member;
    JsonConversion conversion = JsonConversion::none;
    bool stored = true;  // has a column in the record's table
};

template <class Record>
using FieldTable = std::span<const Field<Record>>;

// Every record type provides `static FieldTable<R> fieldTable()`.
template <class Record>
concept TabledRecord = requires {
    { Record::fieldTable() } -> std::convertible_to<FieldTable<Record>>;
};

}  // namespace ost
