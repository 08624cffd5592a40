#include "OSTRoomDescriptionViewController.h"

#include <fmt/format.h>

#include "OSTRoomDescriptionTableViewCell.h"
#include "model/OSTLocalization.h"
#include "ui/SpacingScale.h"

namespace ost {

// Members are initialised in the order of their declaration, so room_ must stay declared first:
// the preview and the page read the member, as the parameter has already been moved from.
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
    // The room's name and description sit a group's step below the band, as on check-in; the
    // description's page keeps its own margin under the name.
    return UiElement(Stack{
        .children = {roomPreviewView_.element(),
                     vstack({
                         UiElement(kTypeLabelId, Label{.text = room_.type.value_or(""),
                                                       .font = Font{"HelveticaNeue-Medium", 18}}),
                         UiElement(kDescriptionId,
                                   RichText{.html = descriptionHtml_,
                                            .baseFolder = OSTRoomDescriptionTableViewCell::styleSheetFolder(),
                                            .scrollEnabled = true,
                                            .opaque = true}),
                     })},
        .spacing = spacing::kGroup});
}

}  // namespace ost
