#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/OSTLocalization.h"
#include "model/OSTRoomAttribute.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The row that lists a room's features under a fixed heading, in the order given.
class OSTRoomAttributeTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTRoomAttributeTableViewCell";
    static constexpr const char* kHeading = ost_catalogued("Room Features");
    static constexpr const char* kAttributesLabelId = "roomAttributesLabel";

    void configureWithAttributes(const std::vector<OSTRoomAttribute>& attributes);

    const std::string& attributesText() const { return attributesText_; }

    CustomTableViewCell cell() const;

  private:
    std::string attributesText_;
};

}  // namespace ost
