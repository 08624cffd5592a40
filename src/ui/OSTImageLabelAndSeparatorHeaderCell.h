#pragma once

#include <string>
#include <string_view>

namespace ost {

// The label header with an image left of its label. It is configured with both or not at all: the
// text-only configuration of the plain label header is deleted here, so asking this header for it is
// a compile error rather than a failure at run time.
struct OSTImageLabelAndSeparatorHeaderCell {
    static constexpr std::string_view kName = "OSTImageLabelAndSeparatorHeaderCell";

    std::string text{};
    std::string leftImageName{};  // resource image name (see UiElement.h, Image::name)

    void configureWithText(std::string labelText, std::string leftImage) {
        text = std::move(labelText);
        leftImageName = std::move(leftImage);
    }
    void configureWithText(std::string labelText) = delete;
};

}  // namespace ost
