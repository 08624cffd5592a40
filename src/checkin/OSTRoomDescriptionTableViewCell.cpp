/*
 * Presents a room as its type, an HTML description and a read-more button. configureWithRoom
 * stores the texts, and cell() then builds the row from them. The button's tap is passed on as a
 * notification, so the row needs no link to the screen that shows it.
 */
#include "OSTRoomDescriptionTableViewCell.h"

#include <fmt/format.h>

#include "OSTReadMoreNotification.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "ui/SpacingScale.h"
#include "ui/UiElement.h"

namespace ost {

// A missing type or description becomes empty text, which also replaces what an earlier room left
// behind.
void OSTRoomDescriptionTableViewCell::configureWithRoom(const OSTRoom& room) {
    typeText_ = room.type.value_or("");
    loadItemDescription(room.roomDescription.value_or(""));
}

void OSTRoomDescriptionTableViewCell::loadItemDescription(const std::string& description) {
    // The style sheet's address is relative, so it resolves only together with the baseFolder that
    // cell() sets from styleSheetFolder().
    descriptionHtml_ = fmt::format(
        "<link rel='stylesheet' type='text/css' href='check-in.css'><body>{}</body>", description);
}

// Static, because the post says nothing about the row or its room; the observing screen supplies
// the room itself.
void OSTRoomDescriptionTableViewCell::readMoreButtonTapped() {
    NotificationCenter::shared().post(OSTReadMoreNotification);
}

std::string OSTRoomDescriptionTableViewCell::styleSheetFolder() {
    return AppContext::current().resourcePath("css").string();
}

CustomTableViewCell OSTRoomDescriptionTableViewCell::cell() const {
    return CustomTableViewCell{
        .name = std::string(kName),
        .content = {UiElement(
            Stack{.children =
                      {
                          UiElement(kTypeLabelId,
                                    Label{.text = typeText_, .font = Font{"HelveticaNeue-Medium", 16}}),
                          UiElement(kDescriptionId, RichText{.html = descriptionHtml_,
                                                             .baseFolder = styleSheetFolder(),
                                                             .scrollEnabled = false,
                                                             .opaque = false}),
                          UiElement(kReadMoreButtonId, Button{.title = ost_tr("Read More")}),
                      },
                  .spacing = spacing::kHeading})},
    };
}

}  // namespace ost
