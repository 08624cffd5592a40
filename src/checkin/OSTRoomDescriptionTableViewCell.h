#pragma once

#include <string>
#include <string_view>

#include "model/OSTRoom.h"
#include "ui/CustomTableViewCell.h"

namespace ost {

// The row that presents a room: its type, its description as a page styled by "check-in.css", and a
// read-more button that announces OSTReadMoreNotification.
class OSTRoomDescriptionTableViewCell {
  public:
    static constexpr std::string_view kName = "OSTRoomDescriptionTableViewCell";
    static constexpr const char* kTypeLabelId = "roomTypeLabel";
    static constexpr const char* kDescriptionId = "roomDescriptionWebView";
    static constexpr const char* kReadMoreButtonId = "readMoreButton";

    void configureWithRoom(const OSTRoom& room);
    void loadItemDescription(const std::string& description);
    static void readMoreButtonTapped();

    const std::string& typeText() const { return typeText_; }
    const std::string& descriptionHtml() const { return descriptionHtml_; }

    // The folder the style sheets ship in: the base address of every room description page.
    static std::string styleSheetFolder();

    CustomTableViewCell cell() const;

  private:
    std::string typeText_;
    std::string descriptionHtml_;
};

}  // namespace ost
