#include "OSTImageAdditions.h"

#include "platform/AppContext.h"

namespace ost {

namespace {
constexpr std::string_view kBrandImagesBundle = "ResourceBundles/BrandLogos.bundle";
}

std::filesystem::path ost_brandImagesBundle() {
    return AppContext::current().resourcePath(std::filesystem::path(kBrandImagesBundle));
}

std::optional<std::string> ost_brandImageNamed(std::string_view name) {
    bool plainFileName = !name.empty() && name != "." && name != ".." &&
                         name.find_first_of("/\\") == std::string_view::npos &&
                         name.find('\0') == std::string_view::npos;
    if (!plainFileName) {
        OST_LOG("Error: refused brand image name \"{}\"", name);
        return std::nullopt;
    }
    return std::string(kBrandImagesBundle) + "/" + std::string(name);
}

}  // namespace ost
