#include "OSTRoomPreviewView.h"

#include <fmt/format.h>

#include "model/OSTLocalization.h"
#include "ui/Color.h"
#include "ui/Font.h"

namespace ost {

void OSTRoomPreviewView::configureForRoom(const OSTRoom& room) {
    imageAddress_ = room.imageUrl.value_or("");
    roomNumberText_ =
        room.hasRoomNumber() ? ost_tr("Room #{number}", fmt::arg("number", *room.roomNumber)) : std::string();
}

UiElement OSTRoomPreviewView::element() const {
    std::vector<UiElement> children;
    if (!imageAddress_.empty()) {
        children.emplace_back(kImageId, Image{.address = imageAddress_});
    }
    if (!isRoomNumberHidden()) {
        // The band lies over the bottom of the picture, the number centred between two spacers.
        children.emplace_back(Panel{
            .color = ost_blackColor(),
            // Dark enough for the white room number over any picture.
            .opacity = 0.65,
            .children = {hstack({
                UiElement(Panel{}),
                UiElement(kRoomNumberLabelId, Label{.text = roomNumberText_,
                                                    .font = Font{"HelveticaNeue-Medium", 18},
                                                    .color = ost_whiteColor(),
                                                    .alignment = TextAlignment::centre}),
                UiElement(Panel{}),
            })},
        });
    }
    return vstack(std::move(children), kId);
}

}  // namespace ost
