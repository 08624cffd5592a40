#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ost {

// ost_tr for values known only at run time, by name (a front end's texts): the guest's language's
// text with each {name} replaced, with the same fallback as ost_tr when a translation's placeholders
// do not fit the values.
std::string ost_trNamed(std::string_view source,
                        const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace ost
