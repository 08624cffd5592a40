#include "NamedTranslation.h"

#include <fmt/args.h>

#include "OSTLocalization.h"

namespace ost {

std::string ost_trNamed(std::string_view source,
                        const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string translated = ost_tr(source);
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // The store keeps views of the names, which `values` outlives.
    for (const auto& [name, value] : values) {
        store.push_back(fmt::arg(name.c_str(), value));
    }
    // As localization_detail::formatted does for values known at compile time.
    for (std::string_view form : {std::string_view(translated), source}) {
        try {
            return fmt::vformat(form, store);
        } catch (const fmt::format_error&) {
        }
    }
    return translated;
}

}  // namespace ost
