#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace ost {

// One value of a record's field as the store writes it: NULL (unset), an integer (numbers and
// booleans), a real (dates, as seconds since 1970) or a text.
using FieldValue = std::variant<std::monostate, int64_t, double, std::string>;

}  // namespace ost
