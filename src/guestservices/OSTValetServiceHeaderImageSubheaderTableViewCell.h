#pragma once

#include <string>
#include <string_view>

#include "model/OSTLocalization.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The valet success screen's first row: a heading, a picture and where to meet the valet.
class OSTValetServiceHeaderImageSubheaderTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTValetServiceHeaderImageSubheaderTableViewCell";
    static constexpr std::string_view kHeaderText = ost_catalogued("Your car is on its way");
    static constexpr std::string_view kImageName =
        "ValetKey";  // drawn in the tint: it sits on the light background

    void setSubheaderText(std::string text) { subheaderText_ = std::move(text); }
    const std::string& subheaderText() const { return subheaderText_; }
    CustomTableViewCell cell() const;

  private:
    std::string subheaderText_;
};

}  // namespace ost
