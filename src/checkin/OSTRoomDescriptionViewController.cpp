#include "OSTRoomDescriptionViewController.h"

#include <fmt/format.h>

#include "OSTRoomDescriptionTableViewCell.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTRoomDescriptionViewController::OSTRoomDescriptionViewController(OSTRoom room)
    : room_(std::move(room)),
      roomPreviewView_(room_),
      descriptionHtml_(
          fmt::format("<link rel='stylesheet' type='text/css' href='room-description.css'><body>{}</body>",
                      room_.roomDescription.value_or(""))) {
    setTitle(ost_tr("Room Description"));
    setBackgroundColor(ost_whiteColor());
}

void OSTRoomDescriptionViewController::viewWillAppear(bool) {
    ost_configureNavBarAppearance();
    ost_hideBackBarButtonText();
}

UiElement OSTRoomDescriptionViewController::body() {
    return vstack({
        roomPreviewView_.element(),
        UiElement(kTypeLabelId,
                  Label{.text = room_.type.value_or(""), .font = Font{"HelveticaNeue-Medium", 18}}),
        UiElement(kDescriptionId, RichText{.html = descriptionHtml_,
                                           .baseFolder = OSTRoomDescriptionTableViewCell::styleSheetFolder(),
                                           .scrollEnabled = true,
                                           .opaque = true}),
    });
}

}  // namespace ost
