#include "OSTServiceCall.h"

namespace ost {

std::string ost_callerName(const std::source_location& where) {
    // The compilers spell it "void ost::Screen::fetch(int)", inside a lambda followed by
    // "::<lambda()>" or "::(anonymous class)::operator()() const": the name is the last part of the
    // qualified name before the first parameter list.
    std::string_view name = where.function_name();
    name = name.substr(0, name.find('('));
    if (auto start = name.find_last_of(": "); start != std::string_view::npos) {
        name.remove_prefix(start + 1);
    }
    return std::string(name.empty() ? where.function_name() : name);
}

}  // namespace ost
