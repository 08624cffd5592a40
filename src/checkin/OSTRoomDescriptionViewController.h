#pragma once

#include <string>

#include "OSTRoomPreviewView.h"
#include "model/OSTRoom.h"
#include "ui/ViewController.h"

namespace ost {

// A room's full description: its picture, its type and its description page styled by
// "room-description.css".
class OSTRoomDescriptionViewController : public ViewController {
  public:
    static constexpr const char* kTypeLabelId = "roomTypeLabel";
    static constexpr const char* kDescriptionId = "roomDescriptionWebView";

    explicit OSTRoomDescriptionViewController(OSTRoom room);

    const OSTRoom& room() const { return room_; }
    const std::string& descriptionHtml() const { return descriptionHtml_; }

    void viewWillAppear(bool animated) override;
    UiElement body() override;

  private:
    OSTRoom room_;
    OSTRoomPreviewView roomPreviewView_;
    std::string descriptionHtml_;
};

}  // namespace ost
