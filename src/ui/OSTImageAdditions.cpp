#include "OSTImageAdditions.h"

#include "platform/AppContext.h"

namespace ost {

namespace {

constexpr std::string_view kBrandImagesBundle = "ResourceBundles/BrandLogos.bundle";

// Image names are given without their extension; the bundle holds a logo in one of these forms.
bool bundleHoldsLogo(std::string_view name) {
    std::error_code error;
    for (std::string_view extension : {"", ".svg", ".png", ".jpg", ".jpeg"}) {
        std::string file = std::string(name) + std::string(extension);
        if (std::filesystem::is_regular_file(ost_brandImagesBundle() / file, error)) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    // A brand the bundle has no logo for shows none rather than a broken picture.
    if (!bundleHoldsLogo(name)) {
        OST_LOG("No logo in the bundle for the brand \"{}\"", name);
        return std::nullopt;
    }
    return std::string(kBrandImagesBundle) + "/" + std::string(name);
}

}  // namespace ost
