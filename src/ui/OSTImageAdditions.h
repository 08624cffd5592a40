#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ost {

// Images of the app's resources that the shared code names.
inline constexpr std::string_view kCloseButtonImage = "CloseButton";
inline constexpr std::string_view kLargeArrowLeftImage = "LargeArrow-Left";
inline constexpr std::string_view kSmallArrowRightImage = "SmallArrow-Right";
inline constexpr std::string_view kSearchIconImage = "SearchIcon";
inline constexpr std::string_view kHamburgerImage = "Hamburger";

// Width in points of "SmallArrow-Right" as shipped; rows and headers line their right texts up with it.
inline constexpr double kSmallArrowRightImageWidth = 8;

// The brand logos folder inside the app's resources ("ResourceBundles/BrandLogos.bundle").
std::filesystem::path ost_brandImagesBundle();

// The image name (a path relative to the resources folder, without extension) of a brand's logo.
// The name comes from the service, so anything that is not a plain file name ("..", "a/b", empty) is
// refused with a debug line and gives none.
std::optional<std::string> ost_brandImageNamed(std::string_view name);

}  // namespace ost
